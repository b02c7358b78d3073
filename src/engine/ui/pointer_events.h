#pragma once

#include <vector>

#include "engine/scene/scene_object.h"

namespace Engine {

/// What one finger does to the interface. Positions are screen pixels.
struct PointerEvent {
    int pointerId = 0;
    Vec2 position{0};
    Vec2 delta{0};
    Vec2 pressPosition{0};
    /// The topmost graphic under the finger now.
    Ref<SceneObject> hovered;
    bool dragging = false;
};

/// Implemented by components that want presses. A press goes to the nearest enabled handler at or above the graphic
/// that was hit; enter and exit go to every handler above it.
class PointerHandler {
public:
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerDown(const PointerEvent&) {}
    /// Also comes when a drag on another object takes the finger over; no click follows then.
    virtual void OnPointerUp(const PointerEvent&) {}
    /// After OnPointerUp, when the finger lifts over the object that it pressed.
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}

protected:
    ~PointerHandler() = default;
};

/// Implemented by components that want drags; found like a PointerHandler, but apart from it.
class DragListener {
public:
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}

protected:
    ~DragListener() = default;
};

/// Turns touches into pointer events.
namespace EventSystem {

/// The objects whose graphics catch that screen point, topmost first.
std::vector<SceneObject*> Raycast(Vec2 screenPoint);
inline bool IsOverInterface(Vec2 screenPoint) { return !Raycast(screenPoint).empty(); }

/// For the frame loop.
void Update();

}  // namespace EventSystem
}  // namespace Engine
