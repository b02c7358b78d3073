/*
 * Builds ready-made animations by handing a Tween two closures: one reads where the object stands
 * when the delay is over, the other writes the value for the progress of each frame. Plain values
 * go through To or Field. Turns, paths and shakes construct the Tween directly, and there the two
 * closures share a heap value that the first fills and the second reads, so the order in which
 * Tween calls them matters. A delayed call passes neither.
 */
#include "engine/tween/tweens.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/static.h"

namespace Engine {
namespace {

constexpr int kSamplesPerSegment = 10;

using Getter = Vec2 (SceneObject::*)() const;
using Setter = void (SceneObject::*)(Vec2);

SceneObject* Required(SceneObject* object) { return &*Ref(object); }

Tween Both(SceneObject* object, Getter get, Setter set, Vec2 to, float seconds) {
    return Tweens::To<Vec2>(
        Required(object), [=] { return (object->*get)(); }, [=](Vec2 value) { (object->*set)(value); }, to, seconds);
}

// Reads the whole position back each frame and replaces one component, so a change made meanwhile
// to the other one is kept: MoveX and MoveY can run on one object together.
Tween Axis(SceneObject* object, Getter get, Setter set, int axis, float to, float seconds) {
    const auto setAxis = [=](float value) {
        Vec2 position = (object->*get)();
        position[axis] = value;
        (object->*set)(position);
    };
    return Tweens::To<float>(Required(object), [=] { return (object->*get)()[axis]; }, setAxis, to, seconds);
}

/// Turns from the local rotation at the start by what `turn` answers then.
Tween Turn(SceneObject* object, float seconds, std::function<float()> turn) {
    // The starting rotation is in x and the turn in y. From 30 with a turn of 90, progress 0.5
    // gives 30 + 90 * 0.5 = 75.
    const auto arc = std::make_shared<Vec2>();
    return {Required(object), seconds, [=] { *arc = {object->localRotation, turn()}; },
            [=](float t) { object->localRotation = arc->x + arc->y * t; }};
}

// Runs from b at t = 0 to c at t = 1. The slope is (c - a) / 2 at b and (d - b) / 2 at c, so
// neighbouring segments join without a kink.
Vec2 CatmullRom(Vec2 a, Vec2 b, Vec2 c, Vec2 d, float t) {
    return b + 0.5f * t * (c - a + t * (2.0f * a - 5.0f * b + 4.0f * c - d + t * (3.0f * (b - c) + d - a)));
}

/// A curve through points, sampled so that it can be walked at an even speed.
class Curve {
public:
    void Build(std::vector<Vec2> points) {
        // A segment between two equal points would creep out and back on the spot, for instance
        // when the object already stands on the first point. At least one point is required, which
        // Path ensures by inserting the position.
        points.erase(std::unique(points.begin(), points.end()), points.end());
        const auto at = [&](std::ptrdiff_t i) {
            return points[std::clamp<std::ptrdiff_t>(i, 0, std::ssize(points) - 1)];
        };
        _samples = {points.front()};
        _distances = {0};
        for (std::ptrdiff_t i = 0; i + 1 < std::ssize(points); ++i) {
            for (int step = 1; step <= kSamplesPerSegment; ++step) {
                const Vec2 sample =
                    CatmullRom(at(i - 1), at(i), at(i + 1), at(i + 2), float(step) / kSamplesPerSegment);
                _distances.push_back(_distances.back() + Distance(_samples.back(), sample));
                _samples.push_back(sample);
            }
        }
        _samples.back() = points.back();
    }

    Vec2 At(float share) const {
        const float distance = Clamp01(share) * _distances.back();
        // Finds the first sample farther along than the wanted distance. With distances 0, 4 and
        // 8, a share of 0.75 is distance 6, halfway between the last two samples. The search is
        // strict, so the two distances interpolated between always differ. At the full length
        // nothing is farther, and the last sample is the answer.
        const auto next = std::ranges::upper_bound(_distances, distance) - _distances.begin();
        if (next == 0 || next == std::ssize(_samples)) return _samples.back();
        return Lerp(_samples[next - 1], _samples[next], InverseLerp(_distances[next - 1], _distances[next], distance));
    }

private:
    std::vector<Vec2> _samples;
    std::vector<float> _distances;
};

/// The offsets that a shake swings through, from rest to rest.
std::vector<Vec2> Swings(float seconds, const Tweens::Shake& shake) {
    // Not the shared generator, so that decoration never shifts the game's random numbers.
    struct Dice {
        Random random{1};
    };
    Random& random = Static<Dice>().random;
    // At least two swings, so that an offset lies between the two rests. Ten per second for 0.5
    // seconds make 5 swings: rest, four offsets, rest. With fadeOut the four are scaled by 1, 0.8,
    // 0.6 and 0.4.
    const int count = std::max(2, ToInt(static_cast<float>(shake.vibrato) * seconds));
    const bool oneAxis = shake.strength.x == 0 || shake.strength.y == 0;
    std::vector<Vec2> offsets{Vec2(0)};
    float angle = random.Range(0.0f, 360.0f);
    for (int i = 0; i + 1 < count; ++i) {
        angle += 180 + random.Range(-shake.randomness, shake.randomness);
        const Vec2 direction = oneAxis ? Vec2(i % 2 == 0 ? 1 : -1) : UnitVector(angle);
        offsets.push_back(direction * shake.strength * (shake.fadeOut ? 1 - float(i) / float(count) : 1));
    }
    offsets.emplace_back(0);
    return offsets;
}

Tween ShakeAround(SceneObject* object, float seconds, const Tweens::Shake& shake, std::function<Vec2()> get,
                  std::function<void(Vec2)> set) {
    const auto rest = std::make_shared<Vec2>();
    const auto apply = [=, offsets = Swings(seconds, shake)](float t) {
        const float place = Clamp01(t) * static_cast<float>(offsets.size() - 1);
        // The cap keeps index + 1 within the offsets at t = 1, where the last swing is complete
        // and lands on the rest.
        const auto index = std::min(static_cast<std::size_t>(place), offsets.size() - 2);
        const float swing = Evaluate(Ease::OutQuad, place - static_cast<float>(index));
        set(*rest + Lerp(offsets[index], offsets[index + 1], swing));
    };
    // Linear as a whole, because each swing is eased by itself; the default ease would slow the
    // later swings down.
    return Tween(Required(object), seconds, [=] { *rest = get(); }, apply).SetEase(Ease::Linear);
}

}  // namespace

namespace Tweens {

Tween Value(const Tracked* target, float from, float to, float seconds, std::function<void(float)> set) {
    return To<float>(target, [from] { return from; }, std::move(set), to, seconds);
}

Tween DelayedCall(const Tracked* target, float seconds, Action callback) {
    return Tween(target, seconds, {}, {}).OnComplete(std::move(callback));
}

Tween Move(SceneObject* object, Vec2 to, float seconds) {
    return Both(object, &SceneObject::Position, &SceneObject::SetPosition, to, seconds);
}

Tween MoveX(SceneObject* object, float to, float seconds) {
    return Axis(object, &SceneObject::Position, &SceneObject::SetPosition, 0, to, seconds);
}

Tween MoveY(SceneObject* object, float to, float seconds) {
    return Axis(object, &SceneObject::Position, &SceneObject::SetPosition, 1, to, seconds);
}

Tween Path(SceneObject* object, std::vector<Vec2> points, float seconds) {
    const auto curve = std::make_shared<Curve>();
    const auto begin = [=]() mutable {
        // The curve starts where the object is once the delay is over, so it cannot be built at
        // the call. The insertion grows this closure's own copy of the points, which relies on it
        // running once.
        points.insert(points.begin(), object->Position());
        curve->Build(points);
    };
    return {Required(object), seconds, begin, [=](float t) { object->SetPosition(curve->At(t)); }};
}

Tween LocalMove(SceneObject* object, Vec2 to, float seconds) {
    return Both(object, &SceneObject::LocalPosition, &SceneObject::SetLocalPosition, to, seconds);
}

Tween LocalMoveX(SceneObject* object, float to, float seconds) {
    return Axis(object, &SceneObject::LocalPosition, &SceneObject::SetLocalPosition, 0, to, seconds);
}

Tween AnchoredMove(SceneObject* object, Vec2 to, float seconds) {
    return Field(object, Required(object)->anchoredPosition, to, seconds);
}

Tween AnchoredMoveX(SceneObject* object, float to, float seconds) {
    return Field(object, Required(object)->anchoredPosition.x, to, seconds);
}

Tween AnchoredMoveY(SceneObject* object, float to, float seconds) {
    return Field(object, Required(object)->anchoredPosition.y, to, seconds);
}

Tween SizeDelta(SceneObject* object, Vec2 to, float seconds) {
    return Field(object, Required(object)->sizeDelta, to, seconds);
}

Tween Scale(SceneObject* object, Vec2 to, float seconds) {
    return Field(object, Required(object)->localScale, to, seconds);
}

Tween Scale(SceneObject* object, float to, float seconds) { return Scale(object, Vec2(to), seconds); }

Tween Rotate(SceneObject* object, float worldDegrees, float seconds) {
    return Turn(object, seconds, [=] {
        // Lets SetRotation convert the world angle to a local one, then puts the old rotation
        // back. The parent's rotation counts only at this moment: if it turns later, the object
        // ends at another world angle.
        const float from = object->localRotation;
        object->SetRotation(worldDegrees);
        return DeltaAngle(from, std::exchange(object->localRotation, from));
    });
}

Tween LocalRotate(SceneObject* object, float degrees, float seconds) {
    // From 350 to 10 the turn is 20, so the rotation ends at 370 and not at 10.
    return Turn(object, seconds, [=] { return DeltaAngle(object->localRotation, degrees); });
}

Tween RotateBy(SceneObject* object, float degrees, float seconds) {
    return Turn(object, seconds, [=] { return degrees; });
}

Tween ShakePosition(SceneObject* object, float seconds, Shake shake) {
    return ShakeAround(
        object, seconds, shake, [=] { return object->anchoredPosition; },
        [=](Vec2 v) { object->anchoredPosition = v; });
}

Tween ShakeRotation(SceneObject* object, float seconds, Shake shake) {
    // The zero sends Swings down its one-axis branch, so the object rocks to alternate sides: {3,
    // 8} becomes {8, 0}, at most 8 degrees each way.
    shake.strength = {std::max(shake.strength.x, shake.strength.y), 0};
    return ShakeAround(
        object, seconds, shake, [=] { return Vec2(object->localRotation); },
        [=](Vec2 v) { object->localRotation = v.x; });
}

}  // namespace Tweens
}  // namespace Engine
