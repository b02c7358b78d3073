#pragma once

#include <optional>

#include "brenic/privacy/base_cmp.h"
#include "engine/time/sequence.h"

namespace Kleb::Brenic::Privacy {

/// Drives the consent-management platform (CMP) that users in Europe meet: loads it early, shows its notice when it
/// says that consent must be collected, and reports each outcome as "tcf_status".
class TCFManager {
public:
    /// Gets the consent to advertising, and that to analytics.
    using ConsentListener = Delegate<TCFVendorConsentStatus, TCFVendorConsentStatus>;

    static constexpr float MAX_FORCED_WAIT_TIME = 3.0f;
    static constexpr const char* SHOW_COUNT_KEY = "BRX.TCF.ShowCount";

    static void Init();
    /// While offline it creates nothing, so that the next request tries again.
    static void LoadCMP();
    /// A forced request opens the platform's preferences, although consent is on record.
    static SequenceHandle AskConsentAsync(bool forced);

    static TCFStatus Status();
    static bool IsLoaded();
    static bool LoaderHoldRequired();
    static bool IsUserInTCFCountry();

    /// How often the notice was completed on this installation.
    static int GetShowCount();
    static void AddShowCount();
    static bool HasBeenShownBefore() { return GetShowCount() > 0; }

    // No answer while there is no consent platform.
    static std::optional<bool> IsAdsConsentGiven();
    static std::optional<bool> IsAnalyticsConsentGiven();

    /// Not told of a result that comes after the time-out.
    static void AddCMPLoadedListener(Action listener);
    static void RemoveCMPLoadedListener(const Action& listener);
    static void AddConsentChangeListener(ConsentListener listener);
    static void RemoveConsentChangeListener(const ConsentListener& listener);
    /// For the platform.
    static void OnConsentChanged(TCFVendorConsentStatus ads, TCFVendorConsentStatus analytics);
};

}  // namespace Kleb::Brenic::Privacy
