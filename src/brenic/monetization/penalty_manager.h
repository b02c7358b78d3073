#pragma once

#include "brenic/brenic.h"

namespace Kleb::Brenic::Monetization {

class PenaltyManager {
public:
    /// 1 while no interstitial has been missed.
    static float GetWatchedInterstitialRatio() { return 1; }
};

}  // namespace Kleb::Brenic::Monetization
