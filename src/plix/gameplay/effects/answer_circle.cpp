/*
 * Animates a ring's entrance, flash and fade with tweens and corrects its stroke while it scales.
 * OnCreate records the starting scale and thicknesses, and Update derives the present thicknesses
 * from them on each frame while canScale is set. The hollowing entrance turns canScale on when its
 * own thickness tween is done, because that tween and Update write the same field.
 */
#include "plix/gameplay/effects/answer_circle.h"

#include "engine/tween/tweens.h"

namespace Plix {
namespace {

constexpr float kDiscThickness = 0.5f;
constexpr float kBounce = 1.1f;

// At three times the initial scale the divisor is 2, so the stroke ends up 1.5 times as thick. At
// scale 0 it is 0.5, which keeps Update's division finite when StartAnimation begins.
float StrokeDivisor(float relativeScale) { return (relativeScale + 1) / 2; }

}  // namespace

void AnswerCircle::OnCreate() {
    _initialScale = Object()->localScale;
    _initialRingThickness = ring->ringThickness;
    _initialOutlineThickness = ring->outlineThickness;
}

void AnswerCircle::Update() {
    if (!canScale) return;
    const float divisor = StrokeDivisor(Object()->localScale.x / _initialScale.x);
    ring->ringThickness = _initialRingThickness / divisor;
    ring->outlineThickness = _initialOutlineThickness / divisor;
}

void AnswerCircle::StartAnimation(Vec2 targetScale) {
    canScale = true;
    Object()->SetScale(0);
    Tweens::Scale(Object(), targetScale, 0.3f).SetEase(Ease::OutBack);
}

void AnswerCircle::StartHollowingAnimation(Vec2 targetScale) {
    ring->ringThickness = kDiscThickness;
    Object()->localScale = targetScale;
    const auto bounce = [this, scale = targetScale.x] {
        canScale = true;
        Tweens::Scale(Object(), kBounce * scale, 0.1f).SetEase(Ease::InSine);
        Tweens::Scale(Object(), scale, 0.1f).SetDelay(0.1f).SetEase(Ease::OutSine);
    };
    Tweens::Field(ring, ring->ringThickness, _initialRingThickness / StrokeDivisor(targetScale.x), 0.2f)
        .SetEase(Ease::InSine)
        .OnComplete({this, bounce});
}

void AnswerCircle::ColorTween(Color activeColor, float time) {
    TweenChain(ring)
        .Append(Tweens::Tint(ring, activeColor.WithAlpha(ring->color.a), time).SetEase(Ease::InSine))
        .Append(Tweens::Tint(ring, ring->color, time).SetEase(Ease::OutSine));
}

void AnswerCircle::FadeOut(float time, float delay) {
    Tweens::Fade(ring, 0, time).SetDelay(delay).SetEase(Ease::InSine);
    Tweens::Field(ring, ring->outlineColor.a, 0, time).SetDelay(delay).SetEase(Ease::InSine);
}

}  // namespace Plix
