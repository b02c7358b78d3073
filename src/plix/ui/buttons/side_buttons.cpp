/*
 * Fills and handles the two side buttons for the list that is not being played. Reset writes their
 * texts from the saved levels and, for the regular list, the release check; a tap opens the popup.
 */
#include "plix/ui/buttons/side_buttons.h"

#include "engine/core/format.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/level/list/level_list_mechanism.h"
#include "plix/services/sdk/sdk_manager.h"
#include "plix/ui/release_countdown.h"
#include "plix/ui/ui_manager.h"

namespace Plix {
namespace {

constexpr float kInfoSeconds = 5;

}  // namespace

void ButtonSideRegularLevel::Reset() {
    levelText->text = ToText(UserData::RegularLevel());
    const NextUpdateAvailabilityInfo release = LevelListMechanism::Instance()->CheckUpdateListTime();
    if (release.isAvailable) {
        buttonInfo->MakeColorGreen();
        SetButtonInfo({{SDKManager::Localization::GetText("ReadyInfo"), kInfoSeconds}});
    } else {
        buttonInfo->MakeColorDefault();
        SetButtonInfo({{ShortCountdown(release.remainingDays, release.remainingHours), kInfoSeconds}});
    }
}

void ButtonSideRegularLevel::OnClick() {
    // Asked again rather than kept from Reset, so a release that became available while the button
    // was showing still leads to the right popup.
    const bool isAvailable = LevelListMechanism::Instance()->CheckUpdateListTime().isAvailable;
    UIManager::Instance()->OpenPopup(isAvailable ? PopupName::NewLevels : PopupName::ComingSoon);
}

// A saved level of 3 is shown as 4, while the regular level above is shown as saved.
void ButtonSideExplorerLevel::Reset() { levelText->text = ToText(UserData::ExplorerLevel() + 1); }

void ButtonSideExplorerLevel::OnClick() { UIManager::Instance()->OpenPopup(PopupName::ExplorerStages); }

}  // namespace Plix
