/*
 * Starts Firebase and gives it the user's consent. Init sets off two independent strands, the
 * dependency check and the consent platform, which may finish in either order and meet in
 * SetConsentValues. After a successful check, the SDK is marked as started, remote configuration
 * is initialized and the waiting analytics calls are submitted. If the dependencies are not
 * available, the mark stays off and analytics calls go on being queued.
 */
#include "brenic/data/analytics/firebase_sdk.h"

#include "brenic/core/coroutine_manager.h"
#include "brenic/core/log.h"
#include "brenic/data/analytics/analytics.h"
#include "brenic/data/remote_config/remote_config_manager.h"
#include "brenic/privacy/tcf_manager.h"
#include "platform/sdk/firebase.h"

namespace Kleb::Brenic::Data {
namespace {

namespace Firebase = Platform::Firebase;
using Firebase::ConsentStatus;
using Privacy::TCFManager;
using Privacy::TCFVendorConsentStatus;

struct SdkState {
    bool initialized = false;
    // Empty means not known yet, which is different from Denied.
    std::optional<ConsentStatus> adConsentStatus;
    std::optional<ConsentStatus> analyticsConsentStatus;
};

SdkState& State() { return Static<SdkState>(); }
ConsentStatus StatusOf(bool isGiven) { return isGiven ? ConsentStatus::Granted : ConsentStatus::Denied; }

void SetConsentValues() {
    using enum Firebase::ConsentType;
    const auto& [initialized, ads, analytics] = State();
    // Whichever of the three arrives last lets the values through.
    if (!initialized || !ads || !analytics) return;
    Log::Info(Tag::DATA, Format("Setting Firebase consent values: {} {}", *ads, *analytics));
    // The one ads answer covers all three ad consents.
    Firebase::Analytics::Get().SetConsent(
        {{AdStorage, *ads}, {AdUserData, *ads}, {AdPersonalization, *ads}, {AnalyticsStorage, *analytics}});
}

void FetchCurrentConsentValues() {
    // When the platform has no answer, the status known so far stays.
    if (const auto given = TCFManager::IsAdsConsentGiven()) State().adConsentStatus = StatusOf(*given);
    if (const auto given = TCFManager::IsAnalyticsConsentGiven()) State().analyticsConsentStatus = StatusOf(*given);
    // The consent platform may well load after the SDK has started.
    SetConsentValues();
}

/// A platform that loads after its time-out tells no listener, but the user's stored refusal still counts.
Sequence FetchConsentAfterTimeOut() {
    using enum Privacy::TCFStatus;
    // Waits out the loading. If that ends in any state but a time-out, the coroutine has nothing
    // left to do; otherwise it goes on to wait for the late load.
    co_await WaitUntil([] { return TCFManager::Status() != None && TCFManager::Status() != Loading; });
    if (TCFManager::Status() != TimedOut) co_return;
    co_await WaitUntil([] { return TCFManager::Status() != TimedOut; });
    FetchCurrentConsentValues();
}

void OnConsentChanged(TCFVendorConsentStatus ads, TCFVendorConsentStatus analytics) {
    // Any status other than Accepted counts as Denied.
    State().adConsentStatus = StatusOf(ads == TCFVendorConsentStatus::Accepted);
    State().analyticsConsentStatus = StatusOf(analytics == TCFVendorConsentStatus::Accepted);
    SetConsentValues();
}

void SetInstallationId() {
    Firebase::Analytics::Get().GetInstallationId().Then([](const Future<std::string>& id) {
        // Without an id the property is left as it was.
        if (id.HasFailed()) return;
        Log::Info(Tag::DATA, "Setting Firebase installation ID: " + id.Get());
        GameData::Analytics::SetUserProperty("installation_id", id.Get());
    });
}

void OnDependenciesChecked(const Future<Firebase::DependencyStatus>& status) {
    if (status.Get() != Firebase::DependencyStatus::Available) {
        return Log::Error(Tag::DATA, Format("Could not resolve all Firebase dependencies: {}", status.Get()));
    }
    Log::Info(Tag::DATA, "Successfully initialized Firebase");
    // Must be set before SubmitQueuedObjects, which would otherwise only put each call back into
    // its queue.
    State().initialized = true;
    SetConsentValues();
    // A failure of either must not cost the queued events.
    Guarded(GameData::RemoteConfigManager::Init);
    Guarded(SetInstallationId);
    GameData::Analytics::SubmitQueuedObjects();
}

}  // namespace

void FirebaseSDK::Init() {
    Log::Info(Tag::DATA, "Firebase trying to initialize");
    TCFManager::AddCMPLoadedListener(&FetchCurrentConsentValues);
    TCFManager::AddConsentChangeListener(&OnConsentChanged);
    CoroutineManager::Invoke(FetchConsentAfterTimeOut());
    Firebase::Analytics::Get().CheckAndFixDependencies().Then(&OnDependenciesChecked);
}

bool FirebaseSDK::Initialized() { return State().initialized; }

std::string FirebaseSDK::GetServiceLog() {
    // A consent that is not known yet is shown as blank.
    const auto name = [](std::optional<ConsentStatus> status) { return status ? EnumName(*status) : ""; };
    return Format("initialized: {}\nad consent: {}\nanalytics consent: {}", Initialized(),
                  name(State().adConsentStatus), name(State().analyticsConsentStatus));
}

}  // namespace Kleb::Brenic::Data
