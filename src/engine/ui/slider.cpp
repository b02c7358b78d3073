/*
 * Presses, drags and callers all go through SetValue, which keeps the value in range and moves the
 * fill and handle to match.
 */
#include "engine/ui/slider.h"

#include "engine/ui/canvas.h"

namespace Engine {

void Slider::SetValue(float value, bool notify) {
    // Rounded before clamping, so a limit that is not whole still holds: with a maximum of 2.5,
    // 2.7 becomes 3, then 2.5.
    value = Clamp(wholeNumbers ? std::nearbyint(value) : value, minValue, maxValue);
    const bool changed = std::exchange(_value, value) != value;
    const float share = InverseLerp(minValue, maxValue, value);
    if (fill) fill->anchorMax.x = share;
    if (handle) handle->anchorMin.x = handle->anchorMax.x = share;
    if (changed && notify) onValueChanged(value);
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    // Moves the value to the finger at once, without waiting for the drag threshold.
    OnDrag(event);
}

void Slider::OnDrag(const PointerEvent& event) {
    if (!IsInteractable()) return;
    const SceneObject* track = handle ? handle->Parent() : Object();
    const Rect rect = track->LocalRect();
    SetValue(Lerp(minValue, maxValue, InverseLerp(rect.min.x, rect.max.x, ScreenToLocal(track, event.position).x)));
}

}  // namespace Engine
