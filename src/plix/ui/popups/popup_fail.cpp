/*
 * Prepares the fail popup on each opening and asks for at most one interstitial ad per failed
 * level. The level's failure event resets that limit, not the opening.
 */
#include "plix/ui/popups/popup_fail.h"

#include "plix/services/actions.h"
#include "plix/services/game_data.h"
#include "plix/services/sdk/ad_controller.h"

namespace Plix {

void PopupFail::EarlyInit() {
    SetPopupIdentity(PopupName::Fail, CanvasName::BackgroundUnclosable);
    Actions::OnLevelFail += {this, [this] { _hasAskedForAd = false; }};
}

void PopupFail::OnOpenStart() { heartOnPopup->RequireComponent<CanvasGroup>()->alpha = 1; }

void PopupFail::OnOpenComplete() {
    // The order matters: with the setting off, the exchange is not reached and the flag stays as
    // it was. Otherwise it gives the old value and leaves true, so a second opening returns here.
    if (GameData::Values().PLIX_fail_ad != 1 || std::exchange(_hasAskedForAd, true)) return;
    AdController::Instance()->ShowInter(ButtonName::None, AdReason::RegularLevelFail);
}

}  // namespace Plix
