#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"

namespace Engine {

/// Lets `content` be dragged about inside `viewport`, with momentum and springy ends.
class ScrollView : public Component, public DragListener {
public:
    Ref<SceneObject> content;
    /// This component's own object when not set.
    Ref<SceneObject> viewport;
    bool horizontal = false;
    bool vertical = true;
    bool elastic = true;
    /// The share of its speed that the content keeps after a second; 0 stops it with the finger.
    float deceleration = 0.135f;
    /// In the units of the content's parent per second.
    Vec2 velocity{0};
    /// Raised with the normalized position in each frame in which the content has moved.
    Event<Vec2> onValueChanged;

    /// From (0, 0), showing the content's bottom left, to (1, 1), showing its top right.
    Vec2 NormalizedPosition() const;
    /// Only moves the axes that scroll.
    void SetNormalizedPosition(Vec2 position);
    void StopMovement() { velocity = Vec2(0); }
    /// Moves the content by `by` to make up for a change within it: a drag under way goes on from the new place, and
    /// the momentum is kept.
    void Shift(Vec2 by);
    bool IsDragging() const { return _dragging; }

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

protected:
    void OnDisable() override;
    void LateUpdate() override;

private:
    /// The range of the content's anchored position that keeps the viewport covered.
    Rect Limits() const;
    bool Scrolls(int axis) const { return axis == 0 ? horizontal : vertical; }
    void Coast(int axis, const Rect& limits, float seconds);

    bool _dragging = false;
    int _pointerId = 0;
    Vec2 _grabOffset{0};
    Vec2 _lastPosition{0};
};

}  // namespace Engine
