#pragma once

#include "brenic/monetization/ad_interfaces.h"

namespace Kleb::Brenic::Monetization {

/// The one door to advertising.
class Ads {
public:
    static Internal::IBannerController& Banner();
    static Internal::IInterstitialController& Interstitial();
    /// Shows a rewarded ad, or an interstitial in its place.
    static Internal::IRewardedInter& RewardedInter();
};

}  // namespace Kleb::Brenic::Monetization
