/*
 * Runs the shake of the whole mark alongside the spread and fade of its circle; the shake lasts
 * 0.75 s against their 0.7 s, so its completion can destroy the object once the circle has
 * vanished.
 */
#include "plix/gameplay/effects/effect_miss_click.h"

#include "engine/tween/tweens.h"

namespace Plix {
namespace {

constexpr float kShakeSeconds = 0.75f;
constexpr Tweens::Shake kShake{.strength = Vec2(60), .vibrato = 5, .randomness = 30};
constexpr float kSpreadSeconds = 0.7f;
constexpr float kSpread = 3;

}  // namespace

void EffectMissClick::OnStart() {
    Tweens::ShakeRotation(Object(), kShakeSeconds, kShake).SetEase(Ease::InOutExpo).OnComplete([this] {
        Object()->Destroy();
    });
    Tweens::Scale(circle->Object(), circle->Object()->localScale * kSpread, kSpreadSeconds);
    Tweens::Fade(circle, 0, kSpreadSeconds);
}

}  // namespace Plix
