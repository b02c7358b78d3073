#pragma once

#include "brenic/monetization/ad_interfaces.h"

namespace Kleb::Brenic::Monetization::Internal {

/// Earns a reward with a rewarded video, or with an interstitial when that pays enough more or no video is loaded.
class RewardedInterController : public IRewardedInter {
public:
    static RewardedInterController& Instance();
    RewardedInterController();

    /// Inter or Rewarded.
    AdType nextAd() const;
    void Show(Text screenName, Delegate<RewardedAttemptResult> callback) override;
    bool IsReady() const override;
    float TimeSinceLastImpression() const override { return Next().TimeSinceLastImpression(); }
    double LoadedAdEcpm() const override { return Next().LoadedAdEcpm(); }

private:
    const IFullscreenAd& Next() const;
    void ReadCoefficient();

    /// How many times as much an interstitial must pay.
    float _interCoefficient = 0;
};

}  // namespace Kleb::Brenic::Monetization::Internal
