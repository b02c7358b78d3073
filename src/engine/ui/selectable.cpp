/*
 * Pointer events only set two flags, and LateUpdate derives the state from them in each frame, so
 * a change in a canvas group above shows without any notice. Button and Toggle ask IsInteractable
 * again at the click, because clicks are also sent to controls that are switched off.
 */
#include "engine/ui/selectable.h"

#include "engine/ui/canvas.h"

namespace Engine {
namespace {

constexpr Color kPressedTint{0.8f, 0.8f, 0.8f, 1};
constexpr Color kDisabledTint{0.8f, 0.8f, 0.8f, 0.5f};

}  // namespace

bool Selectable::IsInteractable() const {
    for (const SceneObject* object = Object(); object && interactable; object = object->Parent()) {
        const auto* group = object->GetComponent<CanvasGroup>();
        if (!group || !group->IsEnabled()) continue;
        if (!group->interactable) return false;
        // Ends the walk only after this group's own flag has been checked.
        if (group->ignoreParentGroups) break;
    }
    return interactable;
}

Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable()) return State::Disabled;
    // A finger that slides off shows the normal look, and the pressed one again when it returns.
    return _pressed && _inside ? State::Pressed : State::Normal;
}

void Selectable::OnPointerEnter(const PointerEvent&) { _inside = true; }
void Selectable::OnPointerDown(const PointerEvent&) { _pressed = _inside = true; }
void Selectable::OnPointerUp(const PointerEvent&) { _pressed = false; }
void Selectable::OnPointerExit(const PointerEvent&) { _inside = false; }
void Selectable::OnDisable() { _pressed = _inside = false; }

void Selectable::LateUpdate() {
    const State state = CurrentState();
    if (std::exchange(_shown, state) != state) ShowState(state);
}

void Selectable::ShowState(State state) {
    if (!targetGraphic) return;
    targetGraphic->stateTint = state == State::Normal    ? Color::White()
                               : state == State::Pressed ? kPressedTint
                                                         : kDisabledTint;
}

void Button::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) onClick();
}

void Toggle::SetOn(bool on, bool notify) {
    const bool changed = std::exchange(_on, on) != on;
    // Set even without a change, so that OnCreate can apply the initial look.
    if (onLook) onLook->SetActive(on);
    if (offLook) offLook->SetActive(!on);
    if (changed && notify) onValueChanged(on);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) SetOn(!_on);
}

}  // namespace Engine
