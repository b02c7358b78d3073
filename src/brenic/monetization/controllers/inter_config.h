#pragma once

#include <string>
#include <vector>

#include "brenic/brenic.h"

namespace Kleb::Brenic {
class JsonFields;
}

namespace Kleb::Brenic::Monetization::Internal {

/// The remote record "BRX_interstitial_interval". Times are seconds.
struct InterConfig {
    int defaultInterval = 0;
    int intervalChange = 0;
    int intervalChangeLevelPeriod = 0;
    /// Levels between two interstitials.
    int levelInterval = 0;
    int minimumInterval = 0;
    bool firstSessionSkip = false;
    bool disableB2B = false;

    int CooldownAt(int progress) const;
    void DescribeJson(JsonFields& fields);
};

/// The remote record "BRX_background_interstitial": the ad for a player who comes back after a while.
struct BGInterConfig {
    int requiredTime = 0;
    int requiredTimeChange = 0;
    int requiredTimeChangeLevelPeriod = 0;
    int minimumRequiredTime = 0;
    int maximumRequiredTime = 0;
    int minimumLevel = 0;
    std::vector<std::string> restrictedScenes;

    int RequiredTimeAt(int progress) const;
    void DescribeJson(JsonFields& fields);
};

}  // namespace Kleb::Brenic::Monetization::Internal
