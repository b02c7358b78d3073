#include "brenic/monetization/ads.h"

#include "engine/core/static.h"

namespace Kleb::Brenic::Monetization {
namespace {

/// Serves every ad type while there is no mediation module: no ad is ever ready.
struct NoAds : Internal::IBannerController, Internal::IInterstitialController, Internal::IRewardedInter {
    void Show() override {}
    void Hide() override {}
    bool IsReady() const override { return false; }
    void Show(const std::string&, Delegate<AdAttemptResult> callback, const AdConditionModifier&) override {
        callback(AdAttemptResult::NotReady);
    }
    void Show(const std::string&, Delegate<RewardedAttemptResult> callback) override {
        callback(RewardedAttemptResult::NotReady);
    }
};

}  // namespace

Internal::IBannerController& Ads::Banner() { return Static<NoAds>(); }
Internal::IInterstitialController& Ads::Interstitial() { return Static<NoAds>(); }
Internal::IRewardedInter& Ads::RewardedInter() { return Static<NoAds>(); }

}  // namespace Kleb::Brenic::Monetization
