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

}  // namespace Engine
