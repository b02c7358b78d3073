/*
 * Opens and closes a canvas by starting its transitions and waiting for the last of them through a
 * Countdown. Init has to run first, since it fills the lists of widgets and transitions. The
 * content becomes active before anything enters, and inactive once everything has left, unless
 * another opening came in between.
 */
#include "plix/ui/base/ui_canvas.h"

#include "plix/ui/base/countdown.h"

namespace Plix {
namespace {

void HideIfExited(UITransition* transition) {
    if (transition && transition->transitionState == TransitionState::Exited) transition->ShowAsExited();
}

}  // namespace

void UICanvas::Init() {
    EarlyInit();
    InitWidgets();
    for (UITransition* transition : Object()->GetComponentsInChildren<UITransition>(true)) {
        _uiTransitions.emplace_back(transition);
        transition->Init();
    }
    LateInit();
}

void UICanvas::Open(MenuName menuName, Action onContentEnabled, Action callback) {
    ++_openings;
    OnOpenStart(menuName);
    content->SetActive(true);
    onContentEnabled();
    const auto finish = [this, callback] {
        SetShining(true);
        OnOpenComplete();
        callback();
    };
    // The count includes the exceptions, so Enter has to call `entered` for them too, or `finish`
    // never runs. Without transitions it runs at once.
    const Action entered = Countdown(_uiTransitions.size(), {this, finish});
    for (const auto& transition : _uiTransitions) transition->Enter(1, _exceptions, entered);
}

void UICanvas::Close(Action callback) {
    OnCloseStart();
    const auto finish = [this, callback, openings = _openings] {
        // If Close captured 1 and Open has since made it 2, the content stays shown, yet the
        // callback still runs.
        if (openings == _openings) {
            _exceptions.clear();
            SetShining(false);
            content->SetActive(false);
            OnCloseComplete();
        }
        callback();
    };
    const Action exited = Countdown(_uiTransitions.size(), {this, finish});
    for (const auto& transition : _uiTransitions) transition->Exit(exited);
}

void UICanvas::ExitAll() {
    for (const auto& [name, button] : buttons) HideIfExited(button->GetUITransition());
    for (const auto& element : _uiElements) HideIfExited(element->GetComponent<UITransition>());
}

void UICanvas::AddOpenException(UITransition* transition) {
    // Removing first keeps each transition listed once.
    RemoveOpenException(transition);
    if (transition) _exceptions.emplace_back(transition);
}

void UICanvas::RemoveOpenException(UITransition* transition) {
    std::erase_if(_exceptions, [transition](const Ref<UITransition>& listed) { return listed.Get() == transition; });
}

void UICanvas::ExceptAllButtons() {
    for (const auto& [name, button] : buttons) AddOpenException(button->GetUITransition());
}

void UICanvas::ExceptAllElements() {
    for (const auto& [name, element] : uiElements) AddOpenException(element->GetComponent<UITransition>());
}

}  // namespace Plix
