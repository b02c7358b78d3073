/*
 * Adds the sprite over its own bounds, or nothing without a sprite.
 */
#include "engine/render/drawables/sprite_renderer.h"

#include "engine/render/draw_list.h"

namespace Engine {

void SpriteRenderer::Draw(DrawList& list, const Rect&) {
    if (sprite) list.AddSprite(sprite.Bounds(), sprite, color);
}

}  // namespace Engine
