/*
 * Turns each press into a request to the UI manager, the game manager or the ad controller, and
 * keeps no state of its own. The buttons differ mainly in whether they close the top child popup
 * or the whole active popup, and in whether an ad is requested first.
 */
#include "plix/ui/buttons/popup_buttons.h"

#include "plix/gameplay/data/user_data.h"
#include "plix/gameplay/game_manager.h"
#include "plix/gameplay/missions/mission_manager.h"
#include "plix/gameplay/missions/popup_mission.h"
#include "plix/level/list/level_list_mechanism.h"
#include "plix/services/game_data.h"
#include "plix/services/sdk/ad_controller.h"
#include "plix/ui/ui_manager.h"

namespace Plix {
namespace {

void GoHome(ButtonName button) {
    // The ad is requested before the status changes, with the pressed button as its source.
    AdController::Instance()->ShowInter(button);
    GameManager::Instance()->SetGameStatus(GameStatus::MainMenu);
}

}  // namespace

void ButtonPopupClose::OnClick() { UIManager::Instance()->CloseChildPopupByButton(kButtonName); }

void ButtonOkay::OnClick() { UIManager::Instance()->CloseChildPopupByButton(kButtonName); }

void ButtonContinue::OnClick() { UIManager::Instance()->CloseActivePopupByButton(kButtonName); }

void ButtonRate::OnClick() { UIManager::Instance()->CloseActivePopupByButton(kButtonName); }

void ButtonClosableBackground::OnClick() {
    UIManager& ui = *UIManager::Instance();
    const Mission* mission = MissionManager::Instance()->CurrentMission();
    // Blocks the press only while the mission popup is active and its reward can be claimed or is
    // being claimed. The pointer is tested before it is used, and without a mission the popup
    // closes as usual.
    if (ui.activePopup == PopupName::Mission && mission &&
        (mission->CanClaim() || UIManager::PopupAs<PopupMission>(PopupName::Mission).IsClaiming())) {
        return;
    }
    ui.CloseActivePopupByButton(kButtonName);
}

void ButtonRestart::OnClick() {
    // With this setting the failure itself has had its ad.
    if (GameData::Values().PLIX_fail_ad != 1) AdController::Instance()->ShowInter(kButtonName);
    UIManager::Instance()->CloseActivePopupByButton(kButtonName);
}

void ButtonHome::OnClick() { GoHome(kButtonName); }

void ButtonHomeOnlyText::OnClick() { GoHome(kButtonName); }

void ButtonLetsGo::OnClick() {
    UIManager::Instance()->CloseChildPopupByButton(kButtonName);
    LevelListMechanism::Instance()->ButtonLetsGo();
    UserData::LetsGoCount.Add(1);
}

}  // namespace Plix
