/*
 * Turns pointer events into clicks behind one gate that all buttons share. A press that passes the
 * gate records its button there, which shuts the gate for every button, the pressed one included.
 * The release clears that record, and the click then asks the gate again before it calls OnClick.
 * So the release has to arrive before the click, an order that RunBotClick reproduces.
 * SetClickState is where the held button, the pressed look and the button info change together.
 */
#include "plix/ui/base/ui_button.h"

#include "engine/core/format.h"
#include "plix/gameplay/game_manager.h"
#include "plix/gameplay/gameplay_manager.h"
#include "plix/gameplay/hints/rewarded.h"
#include "plix/services/log/logger.h"
#include "plix/services/media/audio_handler.h"
#include "plix/ui/base/ui_popup.h"
#include "plix/ui/widgets/effect_shine.h"

namespace Plix {
namespace {

struct Gate {
    bool globalInput = false;
    bool isRewardedInAction = false;
    /// Only this button may open the gate again, or a second finger could.
    Ref<UIButton> pressedButton;
};

}  // namespace

bool UIButton::IsAnyButtonClickable() {
    const Gate& gate = Static<Gate>();
    return gate.globalInput && !UIPopup::IsPopupClosing() && !UIPopup::IsPopupOpening() &&
           GameManager::Instance()->GetGameStatus() != GameStatus::Transition &&
           !GameplayManager::Instance()->IsHintActive() && !gate.pressedButton && !gate.isRewardedInAction;
}

void UIButton::SetGlobalInput(bool isOn) { Static<Gate>().globalInput = isOn; }
bool UIButton::GetGlobalInput() { return Static<Gate>().globalInput; }
void UIButton::SetRewardedInAction(bool isInAction) { Static<Gate>().isRewardedInAction = isInAction; }

void UIButton::Init() {
    // EarlyInit comes first because it sets the name that the check below reads.
    EarlyInit();
    if (_buttonName == ButtonName::None) {
        Logger::Log(LogType::Error, LogTopic::UI, "Button name is not set for: " + Name());
    }
    _uiTransition = GetComponent<UITransition>();
    _canvasGroupAll = GetComponent<CanvasGroup>();
    _rewarded = GetComponent<Rewarded>();
    if (_rewarded) _rewarded->Init(this);
    if (effectShine) effectShine->Init();
}

bool UIButton::IsThisButtonClickable() {
    // A button without a transition counts as in place, and RegularPlay may be pressed whatever
    // state its transition is in.
    const bool isInPlace = !_uiTransition || _uiTransition->transitionState == TransitionState::Entered ||
                           _buttonName == ButtonName::RegularPlay;
    return isInPlace && IsAnyButtonClickable() && AdditionalClickableConditions();
}

void UIButton::OnPointerDown(const PointerEvent&) {
    if (IsThisButtonClickable()) SetClickState(ClickState::ClickDown);
}

void UIButton::OnPointerUp(const PointerEvent&) { SetClickState(ClickState::ClickUp); }

void UIButton::OnPointerClick(const PointerEvent&) {
    if (!IsThisButtonClickable()) return;
    LogClick();
    // These two have sounds of their own.
    if (_buttonName != ButtonName::SettingsSound && _buttonName != ButtonName::Hint) {
        AudioHandler::Instance()->PlaySound(SoundName::ButtonClick);
    }
    OnClick();
}

void UIButton::OnDisable() {
    HubListener::OnDisable();
    isWorkingOn = false;
    // A button disabled while held is let go here; its record in the gate would otherwise go on
    // refusing the other buttons.
    if (_clickState == ClickState::ClickDown) SetClickState(ClickState::ClickUp);
}

void UIButton::SetClickState(ClickState state) {
    Ref<UIButton>& pressedButton = Static<Gate>().pressedButton;
    if (state == ClickState::ClickDown) {
        pressedButton = this;
    } else if (pressedButton.Get() == this) {
        pressedButton = nullptr;
    }
    _clickState = state;
    ShowPressed(state == ClickState::ClickDown);
    if (buttonInfo) buttonInfo->SetClickStateWithAnimation(state);
}

// Skips the transition state and AdditionalClickableConditions, which a pointer click has to pass.
void UIButton::ExternalOnlyOnClick() {
    if (!IsAnyButtonClickable()) return;
    LogClick();
    OnClick();
}

void UIButton::LogClick() const { Logger::Log(LogTopic::UI, Format("Button Clicked: {}", _buttonName)); }

void UIButton::BotClick(const PointerEvent& event) {
    _botClick.Stop();
    if (Object()->IsActiveInHierarchy()) _botClick = StartSequence(RunBotClick(event));
}

// The event is taken by value because the coroutine goes on after BotClick has returned, when a
// reference could dangle.
Sequence UIButton::RunBotClick(PointerEvent event) {
    OnPointerDown(event);
    isWorkingOn = true;
    co_await EndOfFrame();
    isWorkingOn = false;
    OnPointerUp(event);
    OnPointerClick(event);
}

void UIButton::SetTempSortingOrder(int sortingOrder) {
    auto* canvas = Object()->GetOrAddComponent<Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = sortingOrder;
}

void UIButton::RevertSortingOrder() {
    if (auto* canvas = GetComponent<Canvas>()) canvas->DestroyImmediately();
}

}  // namespace Plix
