#pragma once

#include <string>

#include "brenic/monetization/ad_types.h"
#include "engine/core/delegate.h"

namespace Kleb::Brenic::Monetization {

/// Overrides the conditions of one interstitial attempt. A negative number leaves the configured value in force.
struct AdConditionModifier {
    double MinimumEcpm = -1;
    int MinimumLevel = -1;
    int Cooldown = -1;
    bool IgnoreNoAds = false;
    bool ResetCooldown = true;
};

namespace Internal {

class IBannerController {
public:
    virtual ~IBannerController() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

class IInterstitialController {
public:
    virtual ~IInterstitialController() = default;
    virtual void Show(const std::string& screenName, Delegate<AdAttemptResult> callback,
                      const AdConditionModifier& modifier = {}) = 0;
    virtual bool IsReady() const = 0;
};

class IRewardedInter {
public:
    virtual ~IRewardedInter() = default;
    virtual void Show(const std::string& screenName, Delegate<RewardedAttemptResult> callback) = 0;
    virtual bool IsReady() const = 0;
};

}  // namespace Internal
}  // namespace Kleb::Brenic::Monetization
