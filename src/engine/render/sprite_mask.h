#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/roster.h"

namespace Engine {

/// Marks the area inside or outside of which masked world drawables show: where its sprite is opaque, or without a
/// sprite a rectangle of `size`, which is much cheaper. The renderer draws the masks that a camera sees first.
class SpriteMask : public Component {
public:
    Sprite sprite;
    Vec2 size{1};

    Rect LocalBounds() const { return sprite ? sprite.Bounds() : Rect::Around(Vec2(0), size); }

protected:
    void OnCreate() override { Roster<SpriteMask>::Join(this); }
};

}  // namespace Engine
