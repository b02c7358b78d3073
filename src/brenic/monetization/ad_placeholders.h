#pragma once

#include "brenic/monetization/base_ad_manager.h"

// What answers in place of a mediation module. None has a state of its own, so one instance of each serves everyone.
namespace Kleb::Brenic::Monetization::Internal {

/// Shows nothing, and keeps the game's wishes for the banner controller that comes later.
class BannerPlaceholder : public IBannerController {
public:
    static bool& ManualDestroy();
    static bool& ManualHide();

    bool OnScreen() const override { return false; }
    void Create() override { Remember(ManualDestroy(), false); }
    void Destroy() override { Remember(ManualDestroy(), true); }
    void Show() override { Remember(ManualHide(), false); }
    void Hide() override { Remember(ManualHide(), true); }
    void Activate() override;
    void Deactivate() override;
    double LoadedAdEcpm() const override { return 0; }

private:
    virtual std::string Message() const { return "Banner component is not initialized"; }
    void Remember(bool& wish, bool value) const;
};

/// Below the minimum level.
class BannerLLPlaceholder : public BannerPlaceholder {
    std::string Message() const override;
};

/// For a player without ads.
class BannerVipPlaceholder : public BannerPlaceholder {
    std::string Message() const override { return "Banner component is not initialized. (VIP)"; }
};

/// Refuses every attempt.
class InterstitialPlaceholder : public IInterstitialController {
public:
    AdAttemptResult CanShow(const AdConditionModifier&) const override { return AdAttemptResult::NotReady; }
    void Show(Text screenName, Delegate<AdAttemptResult> callback, const AdConditionModifier& modifier) override;
    bool IsReady() const override { return false; }
    float TimeSinceLastImpression() const override;
    void Activate() override;
    void Deactivate() override;
    double LoadedAdEcpm() const override { return 0; }

private:
    virtual std::string Message() const { return "Component is not initialized"; }
};

/// Two levels or more below the minimum level.
class InterstitialLLPlaceholder : public InterstitialPlaceholder {
    AdAttemptResult CanShow(const AdConditionModifier&) const override { return AdAttemptResult::LowLevel; }
    std::string Message() const override;
};

class InterstitialFirstSessionPlaceholder : public InterstitialPlaceholder {
    AdAttemptResult CanShow(const AdConditionModifier&) const override { return AdAttemptResult::SessionLimit; }
    std::string Message() const override { return "Component is not initialized (First session)"; }
};

/// Claims to be ready, and refuses every attempt.
class RewardedPlaceholder : public IRewardedController {
public:
    void Show(Text screenName, Delegate<RewardedAttemptResult> callback) override;
    bool IsReady() const override { return true; }
    float TimeSinceLastImpression() const override;
    void Activate() override;
    void Deactivate() override;
    double LoadedAdEcpm() const override { return 0; }
};

/// Creates no controllers, which leaves the plain placeholders in charge.
class AdManagerPlaceholder : public BaseAdManager {
public:
    void InitializeSDK() override;
    bool ActivateBannerComponent() override { return true; }
    bool ActivateInterstitialComponent() override { return true; }
    bool ActivateRewardedVideoComponent() override { return true; }
    void OpenTestPanel() override {}
};

}  // namespace Kleb::Brenic::Monetization::Internal
