#pragma once

#include <memory>

#include "brenic/monetization/ad_interfaces.h"

namespace Kleb::Brenic::Monetization::Internal {

class BaseBannerController;
class BaseInterstitialController;
class BaseRewardedController;

/// Decides for each type of ad whether callers reach the module's controller or a placeholder. A controller is created
/// once, when it is first allowed; later it is only deactivated and activated, so it keeps its loaded ad.
class BaseAdManager : public IAdManager {
public:
    BaseAdManager();
    ~BaseAdManager() override;

    IBannerController& Banner() override { return *_banner.active; }
    IInterstitialController& Interstitial() override { return *_interstitial.active; }
    IRewardedController& RewardedVideo() override { return *_rewardedVideo.active; }

    void LoadBannerComponent() override;
    void LoadInterstitialComponent() override;
    void LoadRewardedComponent() override;

protected:
    /// For InitializeSDK to act only once.
    bool InitInvoked = false;

    // For the module's three Activate operations.
    void SetBannerComponent(std::unique_ptr<BaseBannerController> controller);
    void SetInterstitialComponent(std::unique_ptr<BaseInterstitialController> controller);
    void SetRewardedVideoComponent(std::unique_ptr<BaseRewardedController> controller);

private:
    template <class Interface, class Controller>
    struct Slot {
        /// What serves while the module has no controller.
        Interface* fallback;
        Interface* active = fallback;
        std::unique_ptr<Controller> stored;

        void UsePlaceholder(Interface& placeholder);
        void UseController(IAdManager& manager, bool (IAdManager::*create)());
    };

    Slot<IBannerController, BaseBannerController> _banner;
    Slot<IInterstitialController, BaseInterstitialController> _interstitial;
    Slot<IRewardedController, BaseRewardedController> _rewardedVideo;
};

}  // namespace Kleb::Brenic::Monetization::Internal
