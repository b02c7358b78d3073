/*
 * Turns pointer, touch and key input into events and a single visible state. The handlers only
 * record hovering and selection; LateUpdate then derives the state from these flags and the base
 * class, and Transition reports it when it differs from the last one. Listeners are called through
 * SafeInvoke, so in a release build a failing one does not stop the button's own work.
 */
#include "tavix/view/button.h"

#include "engine/input/input.h"
#include "tavix/tools/safe_listener_extensions.h"

namespace Kleb::Tavix::View {
namespace {

using Tools::SafeListenerExtensions::SafeInvoke;

// How long a submit holds the pressed look, in real seconds, so that paused game time does not
// freeze it.
constexpr float kFadeDuration = 0.1f;

}  // namespace

bool Button::IsInteractable() const {
    // The predicate is asked only when the base class agrees; without one, the base class decides
    // alone.
    return Selectable::IsInteractable() && (!_interactableFunc || _interactableFunc());
}

void Button::Press() {
    if (IsActiveAndEnabled() && IsInteractable()) SafeInvoke(ButtonClickEvent);
}

void Button::Submit() {
    Press();
    // Asked again because a click listener may just have disabled the button.
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    Transition(State::Pressed);
    _submitFlash.Stop();
    _submitFlash = StartSequence([]() -> Sequence { co_await WaitForSecondsRealtime(kFadeDuration); });
}

void Button::ResetAllListeners() {
    for (Event<>* event : {&ButtonClickEvent, &PointerDownEvent, &PointerUpEvent, &PointerEnterEvent, &PointerExitEvent,
                           &SelectEvent, &DeselectEvent}) {
        event->Clear();
    }
    ButtonStateChangedEvent.Clear();
}

void Button::OnPointerDown(const PointerEvent& event) {
    // Selecting comes first, so SelectEvent precedes PointerDownEvent. The latter is raised even
    // when the button is not interactable.
    if (IsInteractable()) SetSelected(true);
    Selectable::OnPointerDown(event);
    SafeInvoke(PointerDownEvent);
}

void Button::OnPointerUp(const PointerEvent& event) {
    Selectable::OnPointerUp(event);
    SafeInvoke(PointerUpEvent);
}

void Button::OnPointerEnter(const PointerEvent& event) {
    Selectable::OnPointerEnter(event);
    _isHovered = true;
    SafeInvoke(PointerEnterEvent);
}

void Button::OnPointerExit(const PointerEvent& event) {
    Selectable::OnPointerExit(event);
    _isHovered = false;
    SafeInvoke(PointerExitEvent);
}

void Button::SetSelected(bool selected) {
    // The flag is stored before the event goes out, so listeners see the new value, and repeating
    // a value raises nothing.
    if (std::exchange(_isSelected, selected) != selected) SafeInvoke(selected ? SelectEvent : DeselectEvent);
}

void Button::Update() {
    for (const Touch& touch : Input::Touches()) {
        if (touch.phase == TouchPhase::Began && !_isHovered) SetSelected(false);
    }
    if (_isSelected && Input::WasKeyPressed("Return")) Submit();
}

void Button::LateUpdate() {
    // While the flash runs, the state is left at Pressed; otherwise this would undo Submit within
    // the same frame.
    if (!_submitFlash.IsRunning()) Transition(SelectionState());
}

void Button::OnDisable() {
    Selectable::OnDisable();
    // Cleared directly instead of through SetSelected, so no DeselectEvent is raised.
    _isSelected = _isHovered = false;
}

Button::State Button::SelectionState() const {
    const Selectable::State plain = Selectable::CurrentState();
    if (plain != Selectable::State::Normal)
        return plain == Selectable::State::Pressed ? State::Pressed : State::Disabled;
    return _isSelected ? State::Selected : _isHovered ? State::Highlighted : State::Normal;
}

void Button::Transition(State state) {
    using Plain = Selectable::State;
    // The base class is shown only three looks, so Selected and Highlighted both appear as Normal.
    ShowState(state == State::Pressed ? Plain::Pressed : state == State::Disabled ? Plain::Disabled : Plain::Normal);
    if (std::exchange(_currentState, state) != state) SafeInvoke(ButtonStateChangedEvent, state);
}

}  // namespace Kleb::Tavix::View
