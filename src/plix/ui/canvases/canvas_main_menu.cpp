/*
 * Prepares the main menu at each opening: it records a change of list, picks the dots for the dark
 * or light mode, and decides which buttons and elements enter and in which slot. Once the opening
 * is complete, a timed sequence makes the play button call for attention, unless the menu closes
 * first.
 */
#include "plix/ui/canvases/canvas_main_menu.h"

#include "plix/gameplay/missions/mission_manager.h"
#include "plix/services/sdk/ad_controller.h"
#include "plix/services/sdk/analytics_controller.h"
#include "plix/services/timer.h"
#include "plix/ui/buttons/button_regular_play.h"
#include "plix/ui/level_numbers.h"
#include "plix/ui/ui_manager.h"

namespace Plix {
namespace {

/// After this long on the menu, the play button calls for attention.
constexpr float kIdleSeconds = 11;

}  // namespace

void CanvasMainMenu::OnOpenStart(MenuName) {
    CountListModeSwitch();
    SetupDotsParticles();
    ManageOpenExceptions();
}

void CanvasMainMenu::CountListModeSwitch() {
    const bool isExplorer = IsExplorerMode();
    explorerCrown->SetActive(isExplorer);
    // Counts a switch only when the mode differs from the one saved at the last opening. The save
    // below comes after this comparison, so opening the menu again in the same mode adds nothing.
    if (isExplorer != UserData::LastTypeIsExplorer()) {
        (isExplorer ? UserData::RegularToExplorerCount : UserData::ExplorerToRegularCount).Add(1);
        (isExplorer ? UserData::RegularToExplorerDate : UserData::ExplorerToRegularDate).Set(Timer::GetCurrentTime());
        AnalyticsController::LogEvent_Explorer();
    }
    UserData::LastTypeIsExplorer.Set(isExplorer);
}

void CanvasMainMenu::SetupDotsParticles() {
    darkModeMovingDots->SetActive(UserData::DarkMode());
    lightModeMovingDots->SetActive(!UserData::DarkMode());
}

void CanvasMainMenu::ManageOpenExceptions() {
    const UIManager& ui = *UIManager::Instance();
    const bool hasMission = MissionManager::Instance()->CurrentMission() != nullptr;
    const auto enterIf = [this](bool enters, auto name) {
        if (enters) RemoveOpenException(TransitionOf(name));
    };
    // Holds everything back first, so that an element enters only if a line below lets it in.
    // Clearing after those lines would undo them.
    ExceptAllElements();
    ExceptAllButtons();
    enterIf(true, ButtonName::RegularPlay);
    enterIf(true, UIElementName::LevelCounter);
    // The first time, the splash has left its logo in place.
    enterIf(ui.isMainMenuShown || ui.isMainMenuSkipped, UIElementName::GameLogo);
    enterIf(IsExplorerMode(), ButtonName::SideRegularLevel);
    enterIf(!IsExplorerMode() && UserData::ExplorerLevel() > 0, ButtonName::SideExplorerLevel);
    // While their pointer is due, the menu brings these two in.
    enterIf(UserData::IsThereOwe() > 0 && UserData::IsOweTutorialShown(), ButtonName::Owe);
    enterIf(hasMission && UserData::IsMissionTutorialShown(), ButtonName::SideMission);

    // With a current mission the list buttons take the second slot on the left and leave the top
    // one free. Both can be given the same index, because the conditions above let at most one of
    // them enter.
    SetButtonPos(ButtonName::SideExplorerLevel, true, hasMission ? 1 : 0);
    SetButtonPos(ButtonName::SideRegularLevel, true, hasMission ? 1 : 0);
    SetButtonPos(ButtonName::Owe, false, AdController::CanShowInter() ? 1 : 0);
}

void CanvasMainMenu::SetButtonPos(ButtonName buttonName, bool isLeft, int index) {
    const SceneObject& slot = *(isLeft ? leftButtonTransforms : rightButtonTransforms).at(index);
    TransitionOf(buttonName)
        ->StartConditions(slot.anchorMin, slot.anchorMax, slot.anchoredPosition, slot.localScale, 1,
                          AnimationStyle::Move, UIGroup::Other);
}

void CanvasMainMenu::OnOpenComplete() {
    // Stops an earlier wait before its handle is overwritten, since OnCloseStart can only reach
    // the sequence held here.
    _buttonAnimationSequence.Stop();
    _buttonAnimationSequence = StartSequence(PlayButtonAnimation());
}

Sequence CanvasMainMenu::PlayButtonAnimation() {
    co_await WaitForSeconds(kIdleSeconds);
    dynamic_cast<ButtonRegularPlay&>(*buttons.at(ButtonName::RegularPlay)).PlayAnimation();
}

}  // namespace Plix
