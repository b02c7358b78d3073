#pragma once

#include <map>
#include <memory>

#include "engine/render/sprite.h"

struct _cairo_scaled_font;

namespace Engine {

using FontHandle = std::shared_ptr<_cairo_scaled_font>;

/// Glyphs drawn once, at the very size at which they are shown, and kept in a texture so that texts batch.
class GlyphAtlas {
public:
    struct Picture {
        Sprite sprite;
        /// In pixels from the glyph's origin, y up.
        Rect box;
    };

    /// `scale` is pixels per unit of the font's size; `grow` thickens the glyph by that many units on every side.
    const Picture& Get(const FontHandle& font, unsigned glyph, float scale, float grow);
    /// The pictures that it holds, on its current page.
    std::size_t Count() const { return _pictures.size(); }

private:
    Picture Rasterize(const FontHandle& font, unsigned glyph, float scale, float grow);
    /// Finds room for a picture, starting over on a fresh page when this one is full.
    Vec2 Allocate(int width, int height);

    std::map<std::tuple<FontHandle, unsigned, float, float>, Picture> _pictures;
    std::shared_ptr<Texture> _page;
    /// The page that follows, uploaded in slices once this one is half full: a fresh page made on the spot gives the
    /// device megabytes of clear pixels in the middle of a drawing.
    std::shared_ptr<Texture> _nextPage;
    int _x = 0;
    int _y = 0;
    int _rowHeight = 0;
};

}  // namespace Engine
