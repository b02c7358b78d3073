#pragma once

#include <array>
#include <vector>

#include "engine/render/drawable.h"
#include "engine/render/sprite.h"

namespace Engine {

/// Something drawn in its object's rectangle on a canvas, in hierarchy order.
class Graphic : public Drawable {
public:
    /// Widens the area that catches pointers on every side, for controls smaller than a finger.
    float raycastMargin = 0;
    /// Multiplies `color`. Selectables dim a pressed control through it.
    Color stateTint;

    /// The size that shows the content in full, given the width that it will get; layouts ask for it.
    virtual Vec2 PreferredSize(float /*width*/) { return Vec2(0); }
    /// Whether the rectangle catches pointers.
    bool IsRaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool catches);
    bool Catches(Vec2 localPoint, const Rect& rect) const override {
        return _raycastTarget && Insets::All(-raycastMargin).Shrink(rect).Contains(localPoint);
    }

private:
    bool _raycastTarget = false;
};

/// A sprite, or without one a plain rectangle, tinted by `color`. A sprite with a border is drawn in nine slices.
class Image : public Graphic {
public:
    enum class Fill { None, FromLeft, FromRight, FromBottom, FromTop, Clockwise, CounterClockwise };

    Sprite sprite;
    bool preserveAspect = false;
    /// Canvas units per pixel of the sprite's border. Borders also shrink when the rectangle is too small for them.
    float borderScale = 1;
    /// How a part of the image is chosen; the round fills start at the top.
    Fill fill = Fill::None;
    float fillAmount = 1;
    /// For a picture that is clear outside some triangles, given as fractions of its rectangle: only they are filled.
    /// It is for a whole picture without a border.
    std::vector<std::array<Vec2, 3>> shape;
    /// Without a sprite, the opacity at the corners of each triangle of the shape, which its fill blends between: a
    /// soft picture drawn so costs far less than its texture would.
    std::vector<std::array<float, 3>> shading;

    void SetNativeSize() { Object()->SetSize(sprite.PixelSize()); }
    void Draw(DrawList& list, const Rect& rect) override;
};

}  // namespace Engine
