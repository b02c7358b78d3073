/*
 * Runs the popup stack: activeUIPopup is the bottom, and a chain of children leads from it to the
 * popup on top. Opening a further popup or closing a child swaps one popup for another, with the
 * second step in the callback of the first. Two flags on UIPopup keep gameplay control off
 * meanwhile. While _stackClosing is set, requests to open a popup or close the stack are queued,
 * and FinishClosingStack runs them after it has cleared the state.
 */
#include "engine/core/console.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/gameplay/game_manager.h"
#include "plix/gameplay/gameplay_manager.h"
#include "plix/ui/base/countdown.h"
#include "plix/ui/popups/popup_rate_us.h"
#include "plix/ui/ui_manager.h"

namespace Plix {
namespace {

void FollowPopupFlags() {
    if (UIPopup::IsPopupOpening() || UIPopup::IsPopupClosing()) return GameplayManager::Instance()->DisableControl();
    GameplayManager::Instance()->EnableControl();
}

}  // namespace

void UIManager::PopupOpeningControls(bool isOpening) {
    UIPopup::IsPopupOpening() = isOpening;
    FollowPopupFlags();
}

void UIManager::PopupClosingControls(bool isClosing) {
    UIPopup::IsPopupClosing() = isClosing;
    FollowPopupFlags();
}

// Null when no stack is open, so GetActivePopup checks activePopup before it uses the result.
UIPopup* UIManager::TopPopup() const {
    UIPopup* top = activeUIPopup;
    while (top && top->HasAChildPopup()) top = top->GetLastChildPopupOrActivePopup();
    return top;
}

PopupName UIManager::GetActivePopup() const {
    return activePopup == PopupName::None ? PopupName::None : TopPopup()->popupName;
}

void UIManager::OpenPopup(PopupName popupName) {
    // As the child of a stack that is going away, nothing could ever close it.
    if (_stackClosing) return _stackClosing->push_back({this, [this, popupName] { OpenPopup(popupName); }});
    if (activePopup == PopupName::None) {
        OpenActivePopup(popupName);
        return SetLevelPausedIfPossible();
    }
    UIPopup* child = popups.at(popupName);
    // A popup that is the bottom or has a parent is already in the stack. Added again it would
    // close the chain into a ring, and TopPopup would go round without end.
    if (!child || child == activeUIPopup || child->GetParentPopup()) return;
    UIPopup* top = TopPopup();
    top->AddChildPopup(child);
    SwapPopups(top, child, {});
}

void UIManager::OpenActivePopup(PopupName popupName) {
    UIPopup* popup = popups.at(popupName);
    if (!popup) return;
    PopupOpeningControls(true);
    activeUIPopup = popup;
    activePopup = popupName;
    const Action ready = Countdown(2, [] { PopupOpeningControls(false); });
    OpenCanvas(popup->backgroundCanvasName, activeMenu, ready);
    popup->Open(ready);
}

void UIManager::SwapPopups(UIPopup* shown, Ref<UIPopup> next, Action between) {
    PopupClosingControls(true);
    shown->Close({this, [=, this] {
                      // The whole stack may have been closed while this popup was on its way out.
                      // Then nothing may open any more, and the closing flag is left to
                      // FinishClosingStack.
                      if (_stackClosing || activePopup == PopupName::None) return;
                      PopupClosingControls(false);
                      between();
                      PopupOpeningControls(true);
                      next->Open([] { PopupOpeningControls(false); });
                  }});
}

void UIManager::CloseChildPopupByButton(ButtonName closerButton) {
    UIPopup* top = TopPopup();
    // The bottom popup has no parent to return to, so closing it means closing the stack. With no
    // popup open both pointers are null, and the call ends in CloseActivePopupByButton without
    // effect.
    if (top == activeUIPopup || _stackClosing) return CloseActivePopupByButton(closerButton);
    const Ref<UIPopup> parent = top->GetParentPopup();
    // The child leaves the chain after its closing has ended, so until then TopPopup still returns
    // it.
    SwapPopups(top, parent, [parent] { parent->RemoveLastChildPopup(); });
}

void UIManager::CloseChildPopupBySystem(ButtonName buttonName, Action callback) {
    if (activePopup != PopupName::None) CloseChildPopupByButton(buttonName);
    callback();
}

void UIManager::CloseActivePopupByButton(ButtonName closerButton, Action callback) {
    if (activePopup == PopupName::None) return callback();
    // The button of a later caller is dropped: the reaction goes by the one that started the
    // closing.
    if (_stackClosing) return _stackClosing->push_back(callback);
    _stackClosing = std::vector{callback};
    PopupClosingControls(true);
    const Action finish(this, [this, closerButton] { FinishClosingStack(closerButton); });
    // The popups under the top one are not on show, so closing the top and then the background
    // clears the screen.
    TopPopup()->Close({this, [this, finish] { CloseCanvas(activeUIPopup->backgroundCanvasName, finish); }});
}

void UIManager::FinishClosingStack(ButtonName closerButton) {
    // A reaction that fails must not leave the gate shut.
    Guarded([&] { OnActivePopupCloseComplete(closerButton, activePopup); });
    if (activeUIPopup) activeUIPopup->RemoveAllChildPopups();
    activeUIPopup = nullptr;
    activePopup = PopupName::None;
    PopupClosingControls(false);
    // Taken out before the callbacks run, because one of them may call OpenPopup. With the queue
    // still set, that would add to the list being walked instead of starting a new stack.
    const std::vector<Action> waiting = *std::exchange(_stackClosing, std::nullopt);
    for (const Action& callback : waiting) callback();
}

void UIManager::OnActivePopupCloseComplete(ButtonName closerButton, PopupName popupName) {
    if (popupName == PopupName::RateUs) PopupAs<PopupRateUs>(popupName).Rate();
    if (closerButton == ButtonName::Get3Lives) {
        UIButton::SetGlobalInput(true);
        GameplayManager::Instance()->RefreshHealth();
        GameManager::Instance()->SetGameStatus(GameStatus::Gameplay);
    } else if (closerButton == ButtonName::Restart) {
        UserData::RegularResetSavedLevel();
        GameplayManager::Instance()->HideActiveLevel();
        // Without an active gameplay menu, the status machine starts the level afresh.
        ResetActiveMenu();
        GameManager::Instance()->SetGameStatus(GameStatus::Gameplay);
    }
    // Resumes a level that the first popup paused. Over the main menu the active menu is a
    // different one, and nothing happens.
    SetGameplayIfPossible();
}

void UIManager::SetLevelPausedIfPossible() const {
    if (activeMenu == MenuName::RegularGameplay && GameManager::IsPlaying()) {
        GameManager::Instance()->SetGameStatus(GameStatus::LevelPaused);
    }
}

void UIManager::SetGameplayIfPossible() const {
    GameManager& game = *GameManager::Instance();
    if (activeMenu == MenuName::RegularGameplay && game.GetGameStatus() == GameStatus::LevelPaused) {
        game.SetGameStatus(GameStatus::Gameplay);
    }
}

}  // namespace Plix
