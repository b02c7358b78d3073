/*
 * Connects the Didomi SDK to the events of BaseCMP. Load registers the handlers and starts the
 * SDK, whose events come back through the main-thread queue; OnLoadCompleted then turns the user's
 * status into a TCFStatus. Changes of consent are read for the two vendors and passed on to
 * TCFManager.
 */
#include "brenic/privacy/didomi_cmp.h"

#include "brenic/core/config/brenic_data.h"
#include "brenic/core/listener_control_extensions.h"
#include "brenic/core/log.h"
#include "brenic/core/main_thread_dispatcher.h"
#include "brenic/privacy/tcf_manager.h"
#include "platform/sdk/didomi.h"

namespace Kleb::Brenic::Privacy::Internal {
namespace {

using Platform::Didomi;

// BaseCMP promises its events on the main thread, so an SDK callback only queues its work there.
Action OnMainThread(Action work) {
    return [work] { MainThreadDispatcher::Enqueue(work); };
}

// A vendor that the user's status does not list counts as refused.
bool IsEnabled(const char* vendor) {
    const auto vendors = Didomi::GetInstance().GetCurrentUserStatus().vendors;
    return vendors.contains(vendor) && vendors.at(vendor);
}

TCFVendorConsentStatus StatusOf(bool isGiven) {
    return isGiven ? TCFVendorConsentStatus::Accepted : TCFVendorConsentStatus::Denied;
}

}  // namespace

void DidomiCMP::Load() {
    Didomi& sdk = Didomi::GetInstance();
    // Registered before Initialize, so that an early Ready is not lost. The handlers capture this,
    // so the object must outlive the SDK's events.
    sdk.AddEventListener({
        .Ready = OnMainThread([this] { OnLoadCompleted(); }),
        .Error = OnMainThread([this] { OnLoadFailed("unknown"); }),
        .ShowNotice = OnMainThread([this] { OnShown(); }),
        .HideNotice = OnMainThread([this] { OnClosed(); }),
        .ShowPreferences = OnMainThread([this] {
            if (_isForced) OnShown();
        }),
        .HidePreferences = OnMainThread([this] {
            if (_isForced) OnClosed();
        }),
        .ConsentChanged = OnMainThread([this] { OnConsentChanged(); }),
    });
    try {
        sdk.SetupUI();
        sdk.Initialize(
            {.apiKey = BrenicData::Instance().DidomiApiKey, .noticeId = BrenicData::Instance().DidomiNoticeId});
    } catch (const std::exception& error) {
        // No event will come, and the start-up must not wait for one.
        OnLoadFailed(error.what());
    }
}

void DidomiCMP::ForceShow() {
    // Set before the preferences open, because their handlers report showing and closing only when
    // it is true.
    _isForced = true;
    Didomi::GetInstance().ShowPreferences();
}

bool DidomiCMP::IsAdsConsentGiven() const { return IsEnabled(AD_CONSENT_VENDOR); }
bool DidomiCMP::IsAnalyticsConsentGiven() const { return IsEnabled(ANALYTICS_CONSENT_VENDOR); }

void DidomiCMP::OnLoadCompleted() const {
    Didomi& sdk = Didomi::GetInstance();
    // Tested first: without a regulation the result is NotNeeded, whatever
    // ShouldUserStatusBeCollected would say.
    if (EqualsIgnoringCase(sdk.GetCurrentUserStatus().regulation, "none"))
        return SafeInvoke(onLoadCompleted, TCFStatus::NotNeeded);
    SafeInvoke(onLoadCompleted, sdk.ShouldUserStatusBeCollected() ? TCFStatus::Loaded : TCFStatus::Completed);
}

void DidomiCMP::OnConsentChanged() const {
    const TCFVendorConsentStatus ads = StatusOf(IsAdsConsentGiven());
    const TCFVendorConsentStatus analytics = StatusOf(IsAnalyticsConsentGiven());
    Log::Info(Tag::PRIVACY, Format("Ad consent: {}, Analytics consent: {}", ads, analytics));
    TCFManager::OnConsentChanged(ads, analytics);
}

}  // namespace Kleb::Brenic::Privacy::Internal
