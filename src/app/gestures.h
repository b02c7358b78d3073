#pragma once

#include "engine/math/math.h"
#include "engine/time/sequence.h"

/// What a person does to a phone, acted out through the real input path. Points are screen pixels.
namespace App::Gestures {

/// Also a tap or a hold, when the two points are the same.
Engine::Sequence Drag(Engine::Vec2 from, Engine::Vec2 to, float seconds);
Engine::Sequence Tap(Engine::Vec2 point);
/// Two fingers side by side, whose distance changes by `factor`.
Engine::Sequence Pinch(Engine::Vec2 center, float factor, float seconds);
Engine::Sequence PressKey(std::string key);
/// Leaves the application for that long. On a virtual clock the time is skipped.
Engine::Sequence Background(float seconds);

}  // namespace App::Gestures
