#pragma once

#include <functional>

#include "engine/ui/selectable.h"
#include "tavix/tavix.h"

namespace Kleb::Tavix::View {

/// A push button that turns every interaction into a plain event, and lets its owner veto them with a predicate.
/// A press selects it until a touch lands elsewhere; Return submits the selected button.
class Button : public Selectable {
public:
    enum class State { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

    Event<> ButtonClickEvent;
    Event<> PointerDownEvent;
    Event<> PointerUpEvent;
    Event<> PointerEnterEvent;
    Event<> PointerExitEvent;
    Event<> SelectEvent;
    Event<> DeselectEvent;
    Event<State> ButtonStateChangedEvent;

    State CurrentState() const { return _currentState; }
    bool IsInteractable() const override;
    void SetInteractableChecker(std::function<bool()> interactableFunc) {
        _interactableFunc = std::move(interactableFunc);
    }
    void Press();
    void Submit();
    void ResetAllListeners();

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent&) override { Press(); }

protected:
    void OnStart() override { _currentState = SelectionState(); }
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    State SelectionState() const;
    void Transition(State state);
    void SetSelected(bool selected);

    std::function<bool()> _interactableFunc;
    State _currentState = State::Normal;
    bool _isSelected = false;
    bool _isHovered = false;
    SequenceHandle _submitFlash;
};

}  // namespace Kleb::Tavix::View
