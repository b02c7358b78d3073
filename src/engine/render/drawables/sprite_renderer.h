#pragma once

#include "engine/render/drawable.h"
#include "engine/render/sprite.h"

namespace Engine {

/// Shows a sprite in the world, tinted by `color`.
class SpriteRenderer : public WorldDrawable {
public:
    Sprite sprite;

    Rect WorldBounds() const { return Object()->WorldPose().toWorld.Bounds(sprite.Bounds()); }
    void Draw(DrawList& list, const Rect& rect) override;
};

/// Marks the area inside or outside of which masked world drawables show: where its sprite is opaque, or without a
/// sprite a rectangle of `size`, which is much cheaper.
class SpriteMask : public Component {
public:
    Sprite sprite;
    Vec2 size{1};

    Rect LocalBounds() const { return sprite ? sprite.Bounds() : Rect::Around(Vec2(0), size); }

protected:
    void OnCreate() override;
};

}  // namespace Engine
