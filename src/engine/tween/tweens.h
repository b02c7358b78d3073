#pragma once

#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"

/// Starts the usual animations. Each takes its target, the value to end on, and the duration in seconds.
namespace Engine::Tweens {

/// Any value that can be interpolated: float, Vec2, Color. `get` is asked once, when the delay is over.
template <class T>
Tween To(const Tracked* target, std::function<std::type_identity_t<T>()> get,
         std::function<void(std::type_identity_t<T>)> set, T to, float seconds) {
    const auto from = std::make_shared<T>();
    return Tween(target, seconds, [=] { *from = get(); }, [=](float t) { set(t == 1 ? to : Lerp(*from, to, t)); });
}

/// A field of the target: `Tweens::Field(image, image->fillAmount, 1.0f, 0.3f)`.
template <class T>
Tween Field(const Tracked* target, T& field, std::type_identity_t<T> to, float seconds) {
    return To<T>(target, [&field] { return field; }, [&field](T value) { field = value; }, to, seconds);
}

Tween Value(const Tracked* target, float from, float to, float seconds, std::function<void(float)> set);
Tween DelayedCall(const Tracked* target, float seconds, Action callback);

// In world units.
Tween Move(SceneObject* object, Vec2 to, float seconds);
Tween MoveX(SceneObject* object, float to, float seconds);
Tween MoveY(SceneObject* object, float to, float seconds);
/// From the object's position through the points, on a Catmull-Rom curve at an even speed.
Tween Path(SceneObject* object, std::vector<Vec2> points, float seconds);

// In the parent's units.
Tween LocalMove(SceneObject* object, Vec2 to, float seconds);
Tween LocalMoveX(SceneObject* object, float to, float seconds);
Tween AnchoredMove(SceneObject* object, Vec2 to, float seconds);
Tween AnchoredMoveX(SceneObject* object, float to, float seconds);
Tween AnchoredMoveY(SceneObject* object, float to, float seconds);
Tween SizeDelta(SceneObject* object, Vec2 to, float seconds);
Tween Scale(SceneObject* object, Vec2 to, float seconds);
Tween Scale(SceneObject* object, float to, float seconds);

// The first two take the shortest way; the third turns by exactly that much.
Tween Rotate(SceneObject* object, float worldDegrees, float seconds);
Tween LocalRotate(SceneObject* object, float degrees, float seconds);
Tween RotateBy(SceneObject* object, float degrees, float seconds);

/// The opacity of a drawable or a canvas group.
template <class T>
Tween Fade(T* target, float to, float seconds) {
    if constexpr (requires { target->alpha; }) {
        return Field(target, target->alpha, to, seconds);
    } else {
        return Field(target, target->color.a, to, seconds);
    }
}
template <class T>
Tween Fade(const Ref<T>& target, float to, float seconds) {
    return Fade(&*target, to, seconds);
}
/// The colour of a drawable, by pointer or Ref.
Tween Tint(const auto& target, Color to, float seconds) { return Field(&*target, target->color, to, seconds); }

struct Shake {
    /// The largest swing. A position shake with a zero component keeps to the other axis.
    Vec2 strength{1};
    /// Swings per second.
    int vibrato = 10;
    /// How many degrees a swing's direction may stray from straight back.
    float randomness = 90;
    bool fadeOut = true;
};

// Shakes end where they began.
Tween ShakePosition(SceneObject* object, float seconds, Shake shake);
Tween ShakeRotation(SceneObject* object, float seconds, Shake shake);

}  // namespace Engine::Tweens
