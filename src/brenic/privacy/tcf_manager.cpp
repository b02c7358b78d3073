/*
 * Loads a consent platform, or a placeholder for it, shows its screen and passes its results on.
 * Loading starts once tracking is authorized, or at the latest with a request, and the platform's
 * two events then move the shared status forward. The automatic and the forced request are
 * sequences that watch this status: each waits for loading within its own limit, and shows the
 * screen if it can. The status and the platform object are separate, so a platform can exist while
 * it is still loading or after it has failed.
 */
#include "brenic/privacy/tcf_manager.h"

#include <algorithm>

#include "brenic/core/config/brenic_data.h"
#include "brenic/core/config/resource_data.h"
#include "brenic/core/config/ui_elements.h"
#include "brenic/core/coroutine_manager.h"
#include "brenic/core/listener_control_extensions.h"
#include "brenic/core/log.h"
#include "brenic/core/tracking/app_pause_tracker.h"
#include "brenic/core/tracking/connection_listener.h"
#include "brenic/data/analytics/analytics.h"
#include "brenic/data/remote_config/rc.h"
#include "brenic/privacy/didomi_cmp.h"
#include "brenic/privacy/gdpr_manager.h"
#include "brenic/privacy/native_consent_manager.h"
#include "brenic/startup/initializer.h"
#include "brenic/tools/device/precise_locale.h"
#include "engine/runtime/device.h"
#include "engine/storage/prefs.h"
#include "engine/time/time.h"
#include "platform/sdk/didomi.h"

namespace Kleb::Brenic::Privacy {
namespace {

using enum TCFStatus;
using Tools::GeoLocation;

// Upper case, to match the converted code in IsUserInTCFCountry. Both GB and UK are listed, so
// either form is found.
constexpr std::string_view kTCFCountries[] = {"AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE",
                                              "GR", "HU", "IE", "IT", "LV", "LT", "LU", "MT", "NL", "PL", "PT",
                                              "RO", "SK", "SI", "ES", "SE", "GB", "IS", "NO", "LI", "UK"};
constexpr const char* kDidomi = "didomi";

// The platform object is null until LoadCMP creates it, and then stays for the rest of the run.
struct TcfState {
    TCFStatus status = None;
    std::unique_ptr<Internal::BaseCMP> cmp;
    Event<> onCMPLoaded;
    Event<TCFVendorConsentStatus, TCFVendorConsentStatus> onConsentChanged;
};

TcfState& State() { return Static<TcfState>(); }

// Needs the platform object for its name, so callers must make sure that it exists.
void Report(TCFStatus status, const GameData::EventParams& extras = {}) {
    GameData::EventParams params{{"status", GameData::EventParam::Json{BrenicJson::Serialize(status)}},
                                 {"value", TCFManager::GetShowCount()},
                                 {"type", State().cmp->Name()}};
    params.insert(params.end(), extras.begin(), extras.end());
    GameData::Analytics::LogEvent("tcf_status", params);
}

// One failed condition is enough for the placeholder: the editor, another country, the Arcade
// store, an empty key, another choice in the remote config or a missing SDK.
bool NeedsRealPlatform() {
    const std::string chosen =
        GameData::RemoteConfigManager::GetStringValue(GameData::RC::BRX_consent_manager, kDidomi);
    return !Device::Get().IsEditor() && TCFManager::IsUserInTCFCountry() && ResourceData::GetStore() != Store::Arcade &&
           !BrenicData::Instance().DidomiApiKey.empty() && chosen == kDidomi && Platform::Didomi::Find();
}

void OnLoadCompleted(TCFStatus status) {
    // The new status is stored even after a timeout, so a platform that loads late can still be
    // shown by a forced request. The loaded listeners aren't told in that case.
    const TCFStatus previous = std::exchange(State().status, status);
    if (status == FailedToLoad) Report(status);
    if (previous == TimedOut) {
        return Log::Warning(Tag::PRIVACY, status == FailedToLoad
                                              ? "TCF failed to load after timeout"
                                              : Format("TCF loaded after timeout, status: {}", status));
    }
    Log::Info(Tag::PRIVACY, Format("TCF status: {}", status));
    SafeInvoke(State().onCMPLoaded);
}

void OnClosed() {
    Log::Info(Tag::PRIVACY, "TCF completed");
    State().status = Completed;
    // Reported before the count goes up, so the first completed screen is logged with the value 0.
    Report(Completed);
    TCFManager::AddShowCount();
}

Sequence ShowAndWait(bool forced, float loadTime) {
    // Set before the platform is called: if it closed during the call, a later assignment would
    // overwrite Completed and the wait below would never end.
    State().status = Showing;
    Log::Info(Tag::PRIVACY, "TCF will be shown");
    if (forced) {
        State().cmp->ForceShow();
    } else {
        State().cmp->Show();
        // Only the automatic screen marks the GDPR status as handled; a forced one leaves it as it
        // is.
        GdprManager::SetStatus(static_cast<int>(ConsentStatus::TCFHandled));
    }
    Report(Showing, {{"dur", loadTime}, {"reason", forced ? "forced" : "auto"}});
    co_await WaitUntil([] { return State().status == Completed; });
}

void NoteNotLoaded() { Log::Info(Tag::PRIVACY, Format("TCF not loaded: {}", State().status)); }

Sequence AskAutomatically() {
    // A reference into the static state, so the checks after each wait see what the platform's
    // events have set meanwhile.
    TCFStatus& status = State().status;
    if (status == None) status = Loading;
    co_await WaitUntil(
        [&] { return status != Loading || (!AppPauseTracker::IsPaused() && !Initializer::HasTimeToLoad()); });
    if (status == Loading) {
        Log::Info(Tag::PRIVACY, "TCF timed out");
        status = TimedOut;
        if (State().cmp) Report(TimedOut);
    } else if (status == Loaded) {
        co_await ShowAndWait(false, Initializer::PassedLoadTime());
    } else {
        // NotNeeded ends here too, and PrivacyManager then goes on to the framework's own popup.
        NoteNotLoaded();
    }
}

// Shows the screen on request, also after it was completed. A platform that has already loaded is
// shown without waiting; otherwise a blocker covers the wait.
Sequence AskForced() {
    TCFStatus& status = State().status;
    // None: this very request has only just started the platform.
    if (status == TimedOut || status == None) {
        UIElements::LoadingBlocker()->SetActive(true);
        status = Loading;
    }
    float waited = 0;
    while (status == Loading && waited <= TCFManager::MAX_FORCED_WAIT_TIME) {
        co_await NextFrame();
        // Unscaled time, so the limit also runs out while the game's time is stopped.
        waited += Time::UnscaledDeltaTime();
    }
    UIElements::LoadingBlocker()->SetActive(false);
    if (status == Loaded || status == Completed) {
        co_await ShowAndWait(true, waited);
    } else if (status != Loading) {
        NoteNotLoaded();
    }
}

void LoadIfAuthorized(AuthorizationStatus status) {
    if (status == AuthorizationStatus::Authorized) TCFManager::LoadCMP();
}

}  // namespace

void TCFManager::Init() {
    const AuthorizationStatus status = NativeConsentManager::AuthorizationStatus();
    // Without a decision yet, loading is left to the listener, and the call below does nothing.
    // With Authorized that call loads at once, and with any other status nothing is loaded here.
    if (status == AuthorizationStatus::NotDetermined)
        NativeConsentManager::AddAuthorizationStatusChangedListener(&LoadIfAuthorized);
    LoadIfAuthorized(status);
}

void TCFManager::LoadCMP() {
    TcfState& state = State();
    // Being offline creates no platform object, so the next AskConsentAsync calls this again.
    if (!ConnectionListener::Reachable()) {
        Log::Info(Tag::PRIVACY, "No internet connection, CMP will not be loaded");
        state.status = FailedToLoad;
        return;
    }
    if (state.cmp) return Log::Info(Tag::PRIVACY, "CMP already loaded");
    state.status = None;
    if (NeedsRealPlatform()) {
        Log::Info(Tag::PRIVACY, "Using Didomi as CMP");
        state.cmp = std::make_unique<Internal::DidomiCMP>();
    } else {
        Log::Info(Tag::PRIVACY, "Using placeholder CMP");
        state.cmp = std::make_unique<Internal::CMPPlaceholder>();
    }
    // Both handlers are attached before Load, so a platform that finishes within the call is still
    // heard.
    state.cmp->onLoadCompleted += &OnLoadCompleted;
    state.cmp->onClosed += &OnClosed;
    state.cmp->Load();
}

SequenceHandle TCFManager::AskConsentAsync(bool forced) {
    if (!IsLoaded()) LoadCMP();
    return CoroutineManager::Invoke(forced ? AskForced() : AskAutomatically());
}

TCFStatus TCFManager::Status() { return State().status; }
// Tells only that the platform object exists; whether loading has finished is told by Status().
bool TCFManager::IsLoaded() { return State().cmp != nullptr; }
// A user who has met the screen before doesn't hold the loader, even while the platform is
// loading.
bool TCFManager::LoaderHoldRequired() { return (Status() == None || Status() == Loading) && !HasBeenShownBefore(); }

bool TCFManager::IsUserInTCFCountry() {
    // The looked-up location counts only while it is fresh; otherwise the region of the device's
    // locale decides.
    const std::string country =
        GeoLocation::IsFresh() ? GeoLocation::GetLocationData().CountryCode : Tools::PreciseLocale::GetRegion();
    return std::ranges::count(kTCFCountries, ToUpper(country)) > 0;
}

// Counts closed screens, not opened ones, since OnClosed is where it goes up.
int TCFManager::GetShowCount() { return Prefs::GetInt(SHOW_COUNT_KEY); }
void TCFManager::AddShowCount() { Prefs::SetInt(SHOW_COUNT_KEY, GetShowCount() + 1); }

// Empty means that there is no platform object to ask, which is not the same as a refusal.
std::optional<bool> TCFManager::IsAdsConsentGiven() {
    return IsLoaded() ? std::optional(State().cmp->IsAdsConsentGiven()) : std::nullopt;
}

std::optional<bool> TCFManager::IsAnalyticsConsentGiven() {
    return IsLoaded() ? std::optional(State().cmp->IsAnalyticsConsentGiven()) : std::nullopt;
}

void TCFManager::AddCMPLoadedListener(Action listener) { State().onCMPLoaded += std::move(listener); }
void TCFManager::RemoveCMPLoadedListener(const Action& listener) { State().onCMPLoaded -= listener; }
void TCFManager::AddConsentChangeListener(ConsentListener listener) { State().onConsentChanged += std::move(listener); }
void TCFManager::RemoveConsentChangeListener(const ConsentListener& listener) { State().onConsentChanged -= listener; }

// Both values have the same type, so the compiler won't notice a swap: ads come first, here and in
// the listeners.
void TCFManager::OnConsentChanged(TCFVendorConsentStatus ads, TCFVendorConsentStatus analytics) {
    SafeInvoke(State().onConsentChanged, ads, analytics);
}

}  // namespace Kleb::Brenic::Privacy
