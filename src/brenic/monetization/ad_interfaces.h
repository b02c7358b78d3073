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
    /// Whether the show restarts the cooldown and the level interval.
    bool ResetCooldown = true;
};

/// An eCPM is the revenue of this many impressions.
constexpr int kImpressionsPerEcpm = 1000;

namespace Internal {

using Text = const std::string&;

/// What serves one type of ad: a mediation module's controller, or a placeholder.
class IAdComponent {
public:
    virtual ~IAdComponent() = default;
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
    /// 0 while no ad is ready.
    virtual double LoadedAdEcpm() const = 0;
};

/// The four wishes are remembered, and come true as soon as a banner is allowed and loaded.
class IBannerController : public virtual IAdComponent {
public:
    virtual bool OnScreen() const = 0;
    virtual void Create() = 0;
    virtual void Destroy() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

class IFullscreenAd : public virtual IAdComponent {
public:
    virtual bool IsReady() const = 0;
    /// In real seconds.
    virtual float TimeSinceLastImpression() const = 0;
};

class IInterstitialController : public virtual IFullscreenAd {
public:
    virtual AdAttemptResult CanShow(const AdConditionModifier& modifier = {}) const = 0;
    /// A refusal is answered inside this call, and a shown ad when it has closed.
    virtual void Show(Text screenName, Delegate<AdAttemptResult> callback,
                      const AdConditionModifier& modifier = {}) = 0;
};

class IRewardedController : public virtual IFullscreenAd {
public:
    /// Success means that the reward was earned.
    virtual void Show(Text screenName, Delegate<RewardedAttemptResult> callback) = 0;
};

class IRewardedInter {
public:
    virtual ~IRewardedInter() = default;
    virtual void Show(Text screenName, Delegate<RewardedAttemptResult> callback) = 0;
    virtual bool IsReady() const = 0;
    virtual float TimeSinceLastImpression() const = 0;
    virtual double LoadedAdEcpm() const = 0;
};

/// What a mediation module gives to Ads.
class IAdManager {
public:
    virtual ~IAdManager() = default;

    virtual IBannerController& Banner() = 0;
    virtual IInterstitialController& Interstitial() = 0;
    virtual IRewardedController& RewardedVideo() = 0;

    // Each decides anew between the module's controller and a placeholder.
    virtual void LoadBannerComponent() = 0;
    virtual void LoadInterstitialComponent() = 0;
    virtual void LoadRewardedComponent() = 0;

    /// Comes once for each ad type that the manager serves.
    virtual void InitializeSDK() = 0;
    // Each creates the module's controller, and says whether it could.
    virtual bool ActivateBannerComponent() = 0;
    virtual bool ActivateInterstitialComponent() = 0;
    virtual bool ActivateRewardedVideoComponent() = 0;
    virtual void OpenTestPanel() = 0;
};

}  // namespace Internal
}  // namespace Kleb::Brenic::Monetization
