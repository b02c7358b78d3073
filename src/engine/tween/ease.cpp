/*
 * Bends linear progress into eased progress. Only the In curves are written out; Evaluate turns
 * one round for Out and joins two half-sized ones for InOut, finding the curve by the order of the
 * Ease values.
 */
#include "engine/tween/ease.h"

#include "engine/math/math.h"

namespace Engine {
namespace {

constexpr float kOvershoot = 1.70158f;
constexpr float kElasticPeriod = 0.3f;

// Below zero until t reaches overshoot / (overshoot + 1), about 0.63 for kOvershoot, and 1 at the
// end.
float Back(float t, float overshoot) { return t * t * ((overshoot + 1) * t - overshoot); }

float Elastic(float t, float period) { return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * kPi / period); }

float BounceOut(float t) {
    const auto arc = [t](float peakAt, float height) {
        // 7.5625 is 2.75 squared, so neighbouring arcs meet at 1: at t = 1 / 2.75 the second gives
        // 0.25 + 0.75.
        const float x = t - peakAt / 2.75f;
        return 7.5625f * x * x + height;
    };
    if (t < 1 / 2.75f) return arc(0, 0);
    if (t < 2 / 2.75f) return arc(1.5f, 0.75f);
    if (t < 2.5f / 2.75f) return arc(2.25f, 0.9375f);
    return arc(2.625f, 0.984375f);
}

/// The In curve of a family, as it stands alone or as the first half of the InOut curve.
float EaseIn(Ease in, float t, bool half) {
    // clang-format off
    switch (in) {
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::InQuad: return t * t;
        case Ease::InCubic: return t * t * t;
        case Ease::InQuart: return t * t * t * t;
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::InExpo: return std::exp2(10 * (t - 1));
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::InBack: return Back(t, half ? kOvershoot * 1.525f : kOvershoot);
        case Ease::InElastic: return Elastic(t, half ? kElasticPeriod * 1.5f : kElasticPeriod);
        default: return 1 - BounceOut(1 - t);
    }
    // clang-format on
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // The ends are exact, which the curves alone are not: InExpo would give 2^-10 at 0.
    if (ease == Ease::Linear || t <= 0 || t >= 1) return Clamp01(t);
    // The families follow Linear in threes: In, Out, InOut.
    const int variant = (static_cast<int>(ease) - 1) % 3;
    // InOutQuad is 6, so its variant is 2, and 6 - 2 = 4 is InQuad.
    const auto in = static_cast<Ease>(static_cast<int>(ease) - variant);
    if (variant == 0) return EaseIn(in, t, false);
    if (variant == 1) return 1 - EaseIn(in, 1 - t, false);
    return t < 0.5f ? EaseIn(in, 2 * t, true) / 2 : 1 - EaseIn(in, 2 - 2 * t, true) / 2;
}

}  // namespace Engine
