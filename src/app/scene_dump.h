#pragma once

#include <optional>
#include <string>

#include "engine/scene/scene_object.h"

namespace App {

/// Where an object shows on the screen: its rectangle, or else its collider's or sprite's bounds.
Engine::Rect ScreenBoundsOf(Engine::SceneObject& object);

/// A screen point at which a finger would reach the object, as near its middle as possible. Nothing when it is off the
/// screen or covered.
std::optional<Engine::Vec2> PointThatHits(Engine::SceneObject& object);

/// The active objects as a JSON array of {"name", "path", "rect": [x, y, width, height]}, in pixels from the top left.
/// Those with a label also have "text", "alpha" and "overflows".
std::string DumpScene();

}  // namespace App
