/*
 * Shows either the loaded interstitial or the rewarded video, whichever the price comparison
 * favours, and answers as a rewarded attempt in both cases. The choice is not stored: every query
 * and every show compares the prices anew, so it can change as ads load or are used up.
 */
#include "brenic/monetization/controllers/rewarded_inter_controller.h"

#include "brenic/core/listener_control_extensions.h"
#include "brenic/data/remote_config/rc.h"
#include "brenic/monetization/ads.h"
#include "engine/core/static.h"

namespace Kleb::Brenic::Monetization::Internal {

using GameData::RemoteConfigManager;

constexpr GameData::RCInternal INTER_COEFFICIENT = GameData::RC::BRX_rewardedinter_coefficient;
// So high that, without a remote value, an interstitial must pay more than 999 times the video's
// price.
constexpr float kDefaultCoefficient = 999;
/// The player asked for this ad, so nothing that spares players from ads applies.
constexpr AdConditionModifier kAskedFor{.MinimumLevel = 0, .Cooldown = 0, .IgnoreNoAds = true, .ResetCooldown = false};

RewardedInterController& RewardedInterController::Instance() { return Static<RewardedInterController>(); }

RewardedInterController::RewardedInterController() {
    ReadCoefficient();
    RemoteConfigManager::AddFetchListener(Action([this] { ReadCoefficient(); }));
}

void RewardedInterController::ReadCoefficient() {
    _interCoefficient = RemoteConfigManager::GetFloatValue(INTER_COEFFICIENT, kDefaultCoefficient);
}

AdType RewardedInterController::nextAd() const {
    // The test is strict, so a tie goes to the video. With a coefficient of 2 and a video at 5, an
    // interstitial at 10 loses and one at 10.5 wins; against a price of 0, anything above 0 wins.
    const bool paysMore = Ads::Interstitial().LoadedAdEcpm() > Ads::RewardedVideo().LoadedAdEcpm() * _interCoefficient;
    return paysMore ? AdType::Inter : AdType::Rewarded;
}

const IFullscreenAd& RewardedInterController::Next() const {
    if (nextAd() == AdType::Inter) return Ads::Interstitial();
    return Ads::RewardedVideo();
}

bool RewardedInterController::IsReady() const {
    return Ads::Interstitial().IsReady() || Ads::RewardedVideo().IsReady();
}

void RewardedInterController::Show(Text screenName, Delegate<RewardedAttemptResult> callback) {
    if (nextAd() == AdType::Inter) {
        const auto relay = [callback](AdAttemptResult result) {
            // The number is carried over as it is, so both enums must give the same outcome the
            // same value.
            SafeInvoke(callback, static_cast<RewardedAttemptResult>(result));
        };
        Ads::Interstitial().Show(screenName, relay, kAskedFor);
    } else {
        Ads::RewardedVideo().Show(screenName, callback);
    }
    // RevenueFormat in the MAX manager reads this to tell an interstitial shown for a reward from
    // a plain one.
    Ads::LastShownFullscreenAdType() = AdType::RewardedInter;
}

}  // namespace Kleb::Brenic::Monetization::Internal
