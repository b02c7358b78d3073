#pragma once

#include "brenic/brenic.h"

namespace Kleb::Brenic::Admin {

/// The switch of admin mode, and what an admin has forced.
class SuperUser {
public:
    static bool IsActive();

    static bool HasForcedAdsStatus();
    /// True when ads are forced on.
    static bool GetForcedAds();
};

}  // namespace Kleb::Brenic::Admin
