#pragma once

#include <map>
#include <string_view>

#include "brenic/monetization/ad_interfaces.h"

namespace Kleb::Brenic::Monetization {

/// The one door to advertising. Each type of ad is served by the mediation module that remote configuration or an admin
/// names for it; until consent is settled, and without such a module, by a placeholder. What serves a type changes
/// with the player's progress and purchases, so ask again for each call.
class Ads {
public:
    static constexpr const char* DefaultMediation = "placeholder";
    static constexpr const char* LATEST_MEDIATIONS_KEY = "BRX.LatestMediation";

    /// Chooses the modules, and starts none.
    static void EarlyInit();
    /// Starts the modules and their SDKs; for the post-privacy phase.
    static void Init();

    static Internal::IBannerController& Banner();
    static Internal::IInterstitialController& Interstitial();
    static Internal::IRewardedController& RewardedVideo();
    /// Shows a rewarded ad, or an interstitial in its place.
    static Internal::IRewardedInter& RewardedInter();

    static int BannerMinimumLevel();
    static int InterstitialMinimumLevel();
    /// The module's name for Banner, Inter and Rewarded. A new choice takes effect at the next start.
    static std::map<AdType, std::string>& ActiveMediations();
    static AdType& LastShownFullscreenAdType();

    /// Decides anew, for each type, between the real controller and a placeholder.
    static void ReloadAdComponents();
    /// Opens the test panel of the module of that name, if it is in use.
    static void ShowTestSuite(std::string_view mediation);

    /// Has an interstitial loaded although the player is far below the minimum level.
    static void PrepareForLowLevelInterstitial();
    static bool LowLevelInterstitialPreparation();
};

}  // namespace Kleb::Brenic::Monetization
