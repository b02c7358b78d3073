#pragma once

#include <optional>

#include "brenic/brenic.h"
#include "engine/core/enum_names.h"
#include "engine/core/event.h"
#include "engine/core/static.h"

namespace Kleb::Brenic::Privacy {

enum class TCFVendorConsentStatus { Denied = 0, Accepted = 1 };
ENGINE_ENUM_NAMES(TCFVendorConsentStatus, Denied, Accepted)

/// Drives the consent platform.
class TCFManager {
public:
    /// Gets the consent to advertising, and that to analytics.
    using ConsentListener = Delegate<TCFVendorConsentStatus, TCFVendorConsentStatus>;

    // No answer while there is no consent platform.
    static std::optional<bool> IsAdsConsentGiven() { return std::nullopt; }
    static std::optional<bool> IsAnalyticsConsentGiven() { return std::nullopt; }

    static void AddCMPLoadedListener(Action listener) { Static<Lists>().onCMPLoaded += std::move(listener); }
    static void AddConsentChangeListener(ConsentListener listener) {
        Static<Lists>().onConsentChanged += std::move(listener);
    }

private:
    struct Lists {
        Event<> onCMPLoaded;
        Event<TCFVendorConsentStatus, TCFVendorConsentStatus> onConsentChanged;
    };
};

}  // namespace Kleb::Brenic::Privacy
