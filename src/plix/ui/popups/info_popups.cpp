/*
 * Fills the texts of the informing popups as they open, from the saved level numbers, the release
 * time and the game's settings. Two of them also act after closing: each points at the play
 * button, with the pointer for the list that is to be played next.
 */
#include "plix/ui/popups/info_popups.h"

#include "engine/core/format.h"
#include "plix/level/list/level_list_mechanism.h"
#include "plix/services/game_data.h"
#include "plix/services/media/audio_handler.h"
#include "plix/services/sdk/sdk_manager.h"
#include "plix/ui/release_countdown.h"
#include "plix/ui/tutorial/pointers.h"

namespace Plix {
namespace {

void PointAtPlayOnce(Pointers::PlayPointer pointer) {
    constexpr float kArrowHeight = 3;
    // isShown points to the saved flag, hence the dereference before the call; once it is set,
    // closing the popup shows nothing more.
    if (!(*pointer.isShown)()) Pointers::ShowOnPlayButton(pointer, kArrowHeight);
}

}  // namespace

void PopupComingSoon::OnOpenStart() {
    const NextUpdateAvailabilityInfo release = LevelListMechanism::Instance()->CheckUpdateListTime();
    // The last level won, without the + 1 of the popups below, which name the next one to play:
    // after stage 12 the explorer popup shows 13.
    levelText->text = ToText(UserData::RegularLevel());
    countDownText->text = ShortCountdown(release.remainingDays, release.remainingHours);
    infoText->text = SDKManager::Localization::GetText("ComingSoonContent") + "\n" +
                     LongCountdown(release.remainingDays, release.remainingHours);
}

void PopupComingSoon::OnCloseComplete() { PointAtPlayOnce(Pointers::kExplorerPlay); }

void PopupExplorerStages::OnOpenStart() { stageText->text = ToText(UserData::ExplorerLevel() + 1); }

void PopupExplorerStages::OnCloseComplete() { PointAtPlayOnce(Pointers::kRegularPlay); }

void PopupNewLevels::OnOpenStart() { levelText->text = ToText(UserData::RegularLevel() + 1); }

void PopupWelcomeGift::ShowTexts() {
    rewardAmountText->text = Format("x{}", GameData::Values().PLIX_welcome_gift_hint_amount);
}

void PopupWelcomeGift::OnOpenStart() {
    ShowTexts();
    AudioHandler::Instance()->PlaySound(SoundName::ChestOpen);
}

}  // namespace Plix
