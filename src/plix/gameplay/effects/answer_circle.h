#pragma once

#include "engine/render/drawables/shape_renderers.h"
#include "plix/plix.h"

namespace Plix {

/// A ring whose stroke thickens only half as much as the ring grows. Its animations are there for templates to bind;
/// the game's code starts none of them.
class AnswerCircle : public Component {
public:
    Ref<RingRenderer> ring;
    /// Keeps the stroke in step with the scale.
    bool canScale = false;

    /// Grows from nothing.
    void StartAnimation(Vec2 targetScale);
    /// Starts as a disc at full size, hollows out, and bounces.
    void StartHollowingAnimation(Vec2 targetScale);
    /// Flashes that colour, taking `time` each way.
    void ColorTween(Color activeColor, float time);
    void FadeOut(float time, float delay);

protected:
    void OnCreate() override;
    void Update() override;

private:
    float _initialRingThickness = 0;
    float _initialOutlineThickness = 0;
    Vec2 _initialScale{1};
};

}  // namespace Plix
