#pragma once

#include <gmock/gmock.h>

#include "../gameplay/playing_game.h"
#include "plix/ui/ui_manager.h"

namespace Plix {

/// The whole game, with an eye on its interface.
class OnScreen : public PlayingGame {
protected:
    static UIManager& UI() { return *UIManager::Instance(); }
    static GameStatus Status() { return GameManager::Instance()->gameStatus; }

    /// Whether that popup, or None, comes to rest on top.
    static bool SettlesOn(PopupName name) {
        return RunUntil(
            [=] { return UI().GetActivePopup() == name && !UIPopup::IsPopupOpening() && !UIPopup::IsPopupClosing(); },
            15);
    }

    static bool HasEntered(CanvasName canvas, ButtonName button) {
        return UI().GetUIButtonFromCanvas(canvas, button)->GetUITransition()->transitionState ==
               TransitionState::Entered;
    }

    /// Wins the current level, and waits for the buttons of the level-end screen.
    static void WinAndSettle() {
        Win();
        ASSERT_TRUE(RunUntil([] { return HasEntered(CanvasName::RegularLevelEnd, ButtonName::RegularPlay); }));
    }

    static Vec2 MiddleOf(std::string_view name) { return ScreenRectOf(Shown(name)).Center(); }
};

}  // namespace Plix
