/*
 * Takes the main menu through its opening. The level in play is hidden at the start, the banner
 * and the game mode follow once the previous menu has closed, and the last step may bring in one
 * side button with a pointer at it. Which button that is depends on the list mode and on saved
 * flags of tutorials already shown, checked in a fixed order. Whichever way is taken, the menu
 * counts as shown before the caller's callback runs.
 */
#include "plix/ui/menus/main_menu.h"

#include "plix/gameplay/game_manager.h"
#include "plix/gameplay/gameplay_manager.h"
#include "plix/gameplay/missions/button_side_mission.h"
#include "plix/gameplay/missions/mission_manager.h"
#include "plix/services/sdk/ad_controller.h"
#include "plix/ui/level_numbers.h"
#include "plix/ui/tutorial/pointers.h"
#include "plix/ui/ui_manager.h"

namespace Plix {
namespace {

UIButton* MenuButton(ButtonName name) {
    return UIManager::Instance()->GetUIButtonFromCanvas(CanvasName::MainMenu, name);
}

/// Brings a button in, points at it, and lets the menu finish opening.
void Introduce(ButtonName name, Action point, Action finish) {
    // The captures are copies, because the entrance can end after this function has returned.
    // finish runs as soon as point returns and does not wait for the player to follow the pointer.
    UIManager::Instance()->EnterButton(CanvasName::MainMenu, name, 1, UIManager::kNoSortingOrder, [=] {
        point();
        finish();
    });
}

/// Explains the side button of the other list, and after that what the play button does now.
void IntroduceList(ButtonName name, const char* key, Pointers::PlayPointer next, Action finish) {
    // Looks for an open popup when it runs, not when it is made; if there is one, the pointer at
    // the play button is left out.
    const auto pointAtPlay = [next] {
        if (UIManager::Instance()->GetActivePopup() == PopupName::None) Pointers::ShowOnPlayButton(next, 4);
    };
    Introduce(name, [=] { Pointers::Show(MenuButton(name), key, Pointers::kFromRight, pointAtPlay); }, finish);
}

}  // namespace

void MainMenu::OnOpenStart() {
    GameplayManager::Instance()->HideActiveLevel();
    UIManager::Instance()->ExitUIElement(CanvasName::RegularLevelEnd, UIElementName::LikeAndShareHolder);
}

void MainMenu::OnPreviousMenuClosed() {
    AdController::Instance()->ControlBanner(BannerActionAreas::MainMenuOpen);
    GameManager::Instance()->SetGameMode(GameMode::Regular, false);
}

void MainMenu::OnThisMenuOpened(Action callback) {
    // Each branch below must end here exactly once, directly or through Introduce, or the callback
    // that completes the opening would not run.
    const Action finish = [callback] {
        UIManager::Instance()->isMainMenuShown = true;
        callback();
    };
    const bool hasMission = MissionManager::Instance()->CurrentMission() != nullptr;
    // The cast is to a reference, so a button of another class under this name throws
    // std::bad_cast.
    if (hasMission) dynamic_cast<ButtonSideMission&>(*MenuButton(ButtonName::SideMission)).UpdateProgress();

    // One pointer at most; the others wait for a later opening.
    if (IsExplorerMode() && !UserData::IsRegularLevelButtonTutorialShown()) {
        // Saved before the entrance starts, so an opening that is cut short does not bring the
        // same tutorial again.
        UserData::IsRegularLevelButtonTutorialShown.Set(true);
        IntroduceList(ButtonName::SideRegularLevel, "AllLevelCompletionTutorial", Pointers::kExplorerPlay, finish);
    } else if (!IsExplorerMode() && UserData::ExplorerLevel() > 0 && !UserData::IsExplorerLevelButtonTutorialShown()) {
        UserData::IsExplorerLevelButtonTutorialShown.Set(true);
        IntroduceList(ButtonName::SideExplorerLevel, "ExplorerStagesSavedTutorial", Pointers::kRegularPlay, finish);
    } else if (hasMission && !UserData::IsMissionTutorialShown()) {
        Introduce(
            ButtonName::SideMission, [] { Pointers::ShowOnMission(MenuButton(ButtonName::SideMission)); }, finish);
    } else if (UserData::IsThereOwe() > 0 && !UserData::IsOweTutorialShown()) {
        UserData::IsOweTutorialShown.Set(true);
        const auto point = [] { Pointers::Show(MenuButton(ButtonName::Owe), "OweTutorialInfo", Pointers::kFromLeft); };
        Introduce(ButtonName::Owe, point, finish);
    } else {
        finish();
    }
}

}  // namespace Plix
