#pragma once

#include <filesystem>
#include <memory>

#include "levels/scene/illustrations.h"

struct _cairo;

namespace Content {

/// Paints marks, given in world units, into pixels.
class Canvas {
public:
    /// Shows `view`, and starts out clear.
    Canvas(const Box& view, double pixelsPerUnit, Illustrations& illustrations);

    /// The ground, then the props from the back to the front.
    void PaintBackdrop(const Scene& scene);
    /// In the picture's space, like the item itself. A floating item has none.
    void PaintShadow(const Item& item);
    void Paint(const Shape& shape);
    void Paint(const Stamp& stamp);
    /// Pixel for pixel, with its top left corner at `at`.
    void Paint(const Picture& picture, Point at);

    Picture ToPicture() const;
    void SavePng(const std::filesystem::path& file) const;

private:
    void Paint(const BeginClip& clip);
    void Paint(const EndClip&);
    void Trace(const Polygon& points);
    void SetSource(const Shape& shape);
    /// With a `tint`, only the silhouette.
    void PaintStamp(const Stamp& stamp, const Picture& picture, double pixelsPerUnit, const Colour* tint);

    double _pixelsPerUnit;
    Illustrations& _illustrations;
    std::unique_ptr<_cairo, void (*)(_cairo*)> _context;
};

}  // namespace Content
