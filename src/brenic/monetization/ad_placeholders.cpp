#include "brenic/monetization/ad_placeholders.h"

#include <utility>

#include "brenic/admin/super_user.h"
#include "brenic/core/log.h"
#include "brenic/data/analytics/analytics.h"
#include "brenic/monetization/ads.h"
#include "engine/core/static.h"
#include "engine/time/time.h"

namespace Kleb::Brenic::Monetization::Internal {
namespace {

using GameData::Analytics;

struct BannerWishes {
    bool destroy = false;
    // Until the game calls Show, the wish on record is to stay hidden, but not to be destroyed.
    bool hide = true;
};

}  // namespace

bool& BannerPlaceholder::ManualDestroy() { return Static<BannerWishes>().destroy; }
bool& BannerPlaceholder::ManualHide() { return Static<BannerWishes>().hide; }

// `wish` refers to the shared record and not to a member, so a const method can write it. Message
// is virtual, so the log gives the reason of the actual placeholder.
void BannerPlaceholder::Remember(bool& wish, bool value) const {
    wish = value;
    Log::Info(Tag::BNR, Message());
}

void BannerPlaceholder::Activate() { Log::Info(Tag::BNR, "Banner component can not be activated"); }
void BannerPlaceholder::Deactivate() { Log::Info(Tag::BNR, "Banner component is already inactive"); }

std::string BannerLLPlaceholder::Message() const {
    return Format("Banner component is not initialized. (Low Level, Required Level: {})", Ads::BannerMinimumLevel());
}

void InterstitialPlaceholder::Show(Text screenName, Delegate<AdAttemptResult> callback,
                                   const AdConditionModifier& modifier) {
    // CanShow is virtual, so the subclass picks the code: LowLevel, SessionLimit, or NotReady for
    // the plain one. None of them looks at the modifier.
    const AdAttemptResult result = CanShow(modifier);
    Log::Info(Tag::INT, Message());
    if (result == AdAttemptResult::LowLevel) ++Admin::SuperUser::InterStats().LowLevelCount;
    Analytics::LogInterAdAttemptEvent(AdType::Inter, screenName, result);
    // Comes last, so that the counter and the event are done even if the callback starts another
    // attempt.
    callback(result);
}

// Nothing has been shown, so the last impression is taken to lie at time zero: with the clock at
// 90 this returns 90.
float InterstitialPlaceholder::TimeSinceLastImpression() const { return Time::UnscaledNow(); }
void InterstitialPlaceholder::Activate() { Log::Info(Tag::INT, "Component can not be activated"); }
void InterstitialPlaceholder::Deactivate() { Log::Info(Tag::INT, "Component is already inactive"); }

std::string InterstitialLLPlaceholder::Message() const {
    return Format("Component is not initialized. (Low Level, Required Level: {})", Ads::InterstitialMinimumLevel());
}

// IsReady is true here, so callers do come this far and rely on the callback for their refusal.
void RewardedPlaceholder::Show(Text screenName, Delegate<RewardedAttemptResult> callback) {
    Log::Info(Tag::RWD, "Component is not initialized");
    Analytics::LogRewardedAdAttemptEvent(AdType::Rewarded, screenName, RewardedAttemptResult::NotReady);
    callback(RewardedAttemptResult::NotReady);
}

float RewardedPlaceholder::TimeSinceLastImpression() const { return Time::UnscaledNow(); }
void RewardedPlaceholder::Activate() { Log::Info(Tag::RWD, "Component can not be activated"); }
void RewardedPlaceholder::Deactivate() { Log::Info(Tag::RWD, "Component is already inactive"); }

void AdManagerPlaceholder::InitializeSDK() {
    if (!std::exchange(InitInvoked, true)) Log::Info(Tag::ADS, "Ad manager placeholder initialized.");
}

}  // namespace Kleb::Brenic::Monetization::Internal
