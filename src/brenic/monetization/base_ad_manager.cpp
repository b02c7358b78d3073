/*
 * Switches each of the three ad types between a placeholder and the module's controller. The Load
 * operations test level, session and ad-free state and pass the outcome to the type's slot. The
 * slot has the module create a controller the first time one is wanted, and afterwards only
 * deactivates and activates it. Callers reach whatever the slot's `active` points at, so the Load
 * operations can be run again whenever those conditions change.
 */
#include "brenic/monetization/base_ad_manager.h"

#include "brenic/admin/super_user.h"
#include "brenic/core/config/brenic_data.h"
#include "brenic/core/tracking/session_tracker.h"
#include "brenic/core/user_data.h"
#include "brenic/monetization/ad_placeholders.h"
#include "brenic/monetization/ads.h"
#include "brenic/monetization/controllers/base_banner_controller.h"
#include "brenic/monetization/controllers/base_interstitial_controller.h"
#include "brenic/monetization/controllers/base_rewarded_controller.h"
#include "engine/core/static.h"

namespace Kleb::Brenic::Monetization::Internal {

using Admin::SuperUser;

template <class Interface, class Controller>
void BaseAdManager::Slot<Interface, Controller>::UsePlaceholder(Interface& placeholder) {
    if (active == stored.get()) stored->Deactivate();
    active = &placeholder;
}

// `create` is the module's Activate operation, which has to store a controller through the
// matching Set operation and also report success. While nothing is stored, the fallback serves and
// the next call tries again.
template <class Interface, class Controller>
void BaseAdManager::Slot<Interface, Controller>::UseController(IAdManager& manager, bool (IAdManager::*create)()) {
    if (stored) {
        if (active != stored.get()) stored->Activate();
        active = stored.get();
    } else if ((manager.*create)() && stored) {
        active = stored.get();
        stored->Initialize();
    } else {
        active = fallback;
    }
}

BaseAdManager::BaseAdManager()
    : _banner{&Static<BannerPlaceholder>()},
      _interstitial{&Static<InterstitialPlaceholder>()},
      _rewardedVideo{&Static<RewardedPlaceholder>()} {}

// Defined here because the header only forward-declares the controllers that the slots own.
BaseAdManager::~BaseAdManager() = default;

void BaseAdManager::LoadBannerComponent() {
    if (SuperUser::HasForcedAdsStatus()) {
        // That is the opposite of what is forced, except during a store screenshot, which hides even a forced banner.
        if (UserData::HasNoAds()) return _banner.UsePlaceholder(Static<BannerVipPlaceholder>());
    } else if (Ads::BannerMinimumLevel() > UserData::GetProgress()) {
        return _banner.UsePlaceholder(Static<BannerLLPlaceholder>());
    } else if (UserData::HasNoAds()) {
        return _banner.UsePlaceholder(Static<BannerVipPlaceholder>());
    }
    _banner.UseController(*this, &IAdManager::ActivateBannerComponent);
}

void BaseAdManager::LoadInterstitialComponent() {
    // With a minimum of 10, progress 8 leaves 2 levels and gives the placeholder; progress 9
    // leaves 1, so the controller can load one level ahead.
    const auto levelsToGo = std::int64_t{Ads::InterstitialMinimumLevel()} - UserData::GetProgress();
    if (!SuperUser::HasForcedAdsStatus() && levelsToGo > 1 && !Ads::LowLevelInterstitialPreparation()) {
        _interstitial.UsePlaceholder(Static<InterstitialLLPlaceholder>());
    } else if (SessionTracker::IsFirstSessionEver() && BrenicData::GetFirstSessionSkip()) {
        // A forced ads status lifts the level rule above, but not this one.
        _interstitial.UsePlaceholder(Static<InterstitialFirstSessionPlaceholder>());
    } else {
        // Also for a player without ads, for whom an interstitial may still stand in for a rewarded video.
        _interstitial.UseController(*this, &IAdManager::ActivateInterstitialComponent);
    }
}

void BaseAdManager::LoadRewardedComponent() {
    _rewardedVideo.UseController(*this, &IAdManager::ActivateRewardedVideoComponent);
}

// The first controller stays. `active` may already point at it, so replacing it would leave that
// pointer dangling; a second one is destroyed on return.
void BaseAdManager::SetBannerComponent(std::unique_ptr<BaseBannerController> controller) {
    if (!_banner.stored) _banner.stored = std::move(controller);
}

void BaseAdManager::SetInterstitialComponent(std::unique_ptr<BaseInterstitialController> controller) {
    if (!_interstitial.stored) _interstitial.stored = std::move(controller);
}

void BaseAdManager::SetRewardedVideoComponent(std::unique_ptr<BaseRewardedController> controller) {
    if (!_rewardedVideo.stored) _rewardedVideo.stored = std::move(controller);
}

}  // namespace Kleb::Brenic::Monetization::Internal
