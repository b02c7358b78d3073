/*
 * Starts a rewarded ad for the given button when one is ready or ads are turned off; otherwise it
 * opens a popup that tells a missing connection from an ad that is still loading.
 */
#include "plix/gameplay/hints/rewarded.h"

#include "plix/gameplay/data/user_data.h"
#include "plix/services/sdk/ad_controller.h"
#include "plix/services/sdk/sdk_manager.h"
#include "plix/ui/ui_manager.h"

namespace Plix {

void Rewarded::Init(UIButton* uiButton) { _uiButton = uiButton; }

void Rewarded::ShowRewarded(ButtonName buttonName) {
    if (UserData::TurnOffAds() || AdController::GlobalRewardedStatus() == GlobalRewardedStatus::Ready) {
        // Whatever the attempt's result, the status is checked again, since the next press is
        // decided by it.
        AdController::Instance()->ShowRewarded(buttonName,
                                               [](RewardedAttemptResult) { AdController::CheckRewardedStatus(); });
    } else {
        UIManager::Instance()->OpenPopup(SDKManager::Internet::IsConnected() ? PopupName::AdLoading
                                                                             : PopupName::NoInternet);
    }
}

}  // namespace Plix
