#pragma once

#include "engine/render/drawables/sprite_renderer.h"
#include "plix/plix.h"

namespace Plix {

/// Leaves fading afterimages behind its object's sprite while that moves fast.
class SpriteTrail : public Component {
public:
    /// How long an afterimage lives.
    float trailTime = 0.3f;

protected:
    void OnCreate() override;
    void LateUpdate() override;

private:
    void CreateTrailPart();

    Ref<SpriteRenderer> _spriteRenderer;
    Vec2 _oldPosition{0};
};

}  // namespace Plix
