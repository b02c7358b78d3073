/*
 * Asks users who have denied tracking to allow it in the settings, and reports to analytics how
 * they respond. Init reads the remote settings and hooks ShowEnableTrackingPopup to the dismissal
 * of interstitial and rewarded interstitial ads, where CanShowPopup decides each time. If the user
 * agrees, GoToSettings holds a pause reason and TrackAuthorizationStatus looks at the permission
 * on the return. The preferences remember the last popup's level, that a popup was shown and that
 * Init has reported an acceptance.
 */
#include "brenic/privacy/native_consent_beggar.h"

#include "brenic/core/base_mono_manager.h"
#include "brenic/core/localization/localization.h"
#include "brenic/core/reflection_helper.h"
#include "brenic/core/tracking/app_pause_tracker.h"
#include "brenic/core/user_data.h"
#include "brenic/data/analytics/analytics.h"
#include "brenic/data/remote_config/remote_config_manager.h"
#include "brenic/monetization/ad_callbacks.h"
#include "brenic/privacy/native_consent_manager.h"
#include "engine/storage/prefs.h"
#include "engine/text/letter_case.h"

namespace Kleb::Brenic::Tools {
namespace {

using GameData::Analytics;
using GameData::RemoteConfigManager;
using Monetization::AdCallbacks;
using Privacy::AuthorizationStatus;
using Privacy::NativeConsentManager;

constexpr const char* kAcceptedEvent = "tracking_popup_accepted";

struct PopupSettings {
    /// Below 0 switches the popup off.
    int start_level = -1;
    // Interstitial impressions needed before the first popup; -1 is met by a count of 0 or more.
    int start_inter_count = -1;
    /// Levels between two popups.
    int interval = -1;
    // Exclusive: with 50 the popup can still come at progress 49 but not at 50. The default of -1
    // rules it out for any progress from 0 up.
    int stop_level = -1;

    void DescribeJson(JsonFields& fields) {
        fields("start_level", start_level);
        fields("start_inter_count", start_inter_count);
        fields("interval", interval);
        fields("stop_level", stop_level);
    }
};

PopupSettings& Config() { return Static<PopupSettings>(); }
void ReadConfig() {
    Config() = RemoteConfigManager::GetJsonClass(NativeConsentBeggar::POPUP_PARAM_KEY, PopupSettings());
}
bool IsAuthorized() { return NativeConsentManager::AuthorizationStatus() == AuthorizationStatus::Authorized; }
void Report(TrackingPopupStatus status) {
    Analytics::LogEvent("tracking_enable_popup", {{"status", static_cast<int>(status)}});
}

}  // namespace

void NativeConsentBeggar::Init() {
    if (IsAuthorized()) {
        // An authorized user who never saw the popup, or whose acceptance is already marked as
        // sent, needs neither the event nor the callbacks.
        if (!IsPopupShown() || IsEventSent()) return;
        Analytics::LogEvent(kAcceptedEvent);
        SetEventSent();
    }
    SetParamsAndCallbacks();
    RemoteConfigManager::AddFetchListener(Action(&ReadConfig));
    RemoteConfigManager::AddPeriodicFetchListener(&ReadConfig);
}

void NativeConsentBeggar::SetParamsAndCallbacks() {
    ReadConfig();
    // RemoveCallbacks makes sure that no dismissed ad leads to the popup while it is switched off.
    if (Config().start_level < 0) return RemoveCallbacks();
    AdCallbacks::AddPersistentRewardedInterAdDismissedListener(&ShowEnableTrackingPopup);
    AdCallbacks::AddPersistentInterstitialAdDismissedListener(&ShowEnableTrackingPopup);
}

void NativeConsentBeggar::RemoveCallbacks() {
    AdCallbacks::RemovePersistentRewardedInterAdDismissedListener(&ShowEnableTrackingPopup);
    AdCallbacks::RemovePersistentInterstitialAdDismissedListener(&ShowEnableTrackingPopup);
}

// The system's own prompt must have been shown and refused, since the settings are the place to
// change that answer. All limits must hold together: with an interval of 5 and the last popup at
// level 12, the next can come at 17, provided that 17 is at least start_level and below
// stop_level. Config is read at each call, so a later fetch changes the limits without new
// callbacks.
bool NativeConsentBeggar::CanShowPopup() {
    const int progress = Core::UserData::GetProgress();
    return NativeConsentManager::AuthorizationStatus() == AuthorizationStatus::Denied &&
           NativeConsentManager::IsConsentPopupShownBefore() && progress >= Config().start_level &&
           Analytics::GetImpressionCount(Monetization::AdType::Inter) >= Config().start_inter_count &&
           progress - GetLastPopupLevel() >= Config().interval && progress < Config().stop_level;
}

void NativeConsentBeggar::ShowEnableTrackingPopup() {
    if (!CanShowPopup()) return;
    // Stored before the popup opens, so the interval runs from this showing whatever the user
    // chooses.
    SetLastPopupLevel(Core::UserData::GetProgress());
    SetPopupShown();
    Report(TrackingPopupStatus::Shown);
    ReflectionHelper::Service<Internal::BaseNativeConsentBeggar>().ShowEnableTrackingPopup(
        AllCapitals(InternalLocalization::GetText("EnableTrackingTitle")),
        InternalLocalization::GetText("EnableTrackingText"), &GoToSettings,
        [] { Report(TrackingPopupStatus::AskLater); });
}

void NativeConsentBeggar::GoToSettings() {
    Report(TrackingPopupStatus::GoToSettings);
    AppPauseTracker::NotifyPause(PauseReason::SettingsOpened);
    // The pause tracker stays silent while that reason is held, so only the engine can tell of the return.
    BaseMonoManager::AddPauseListener(&TrackAuthorizationStatus);
}

void NativeConsentBeggar::TrackAuthorizationStatus(bool isPaused) {
    // The first call is usually the departure to the settings, with isPaused true, and must not
    // end the tracking.
    if (isPaused || !Overlap(AppPauseTracker::PauseReason(), PauseReason::SettingsOpened)) return;
    // Removed on the first return, so that later pauses do not check again. The pause reason is
    // released before the permission is tested, because it must end for users who still refuse
    // too.
    BaseMonoManager::RemovePauseListener(&TrackAuthorizationStatus);
    AppPauseTracker::NotifyResume(PauseReason::SettingsOpened);
    if (!IsAuthorized()) return;
    Analytics::LogEvent(kAcceptedEvent);
    // An authorized user has nothing left to be asked, so dismissed ads need no longer lead here.
    RemoveCallbacks();
}

bool NativeConsentBeggar::IsPopupShown() { return Prefs::GetInt(POPUP_SHOWN_KEY) == 1; }
void NativeConsentBeggar::SetPopupShown() { Prefs::SetInt(POPUP_SHOWN_KEY, 1); }
bool NativeConsentBeggar::IsEventSent() { return Prefs::GetInt(EVENT_SENT_KEY) == 1; }
void NativeConsentBeggar::SetEventSent() { Prefs::SetInt(EVENT_SENT_KEY, 1); }
int NativeConsentBeggar::GetLastPopupLevel() { return Prefs::GetInt(LAST_POPUP_LEVEL_KEY); }
void NativeConsentBeggar::SetLastPopupLevel(int level) { Prefs::SetInt(LAST_POPUP_LEVEL_KEY, level); }

}  // namespace Kleb::Brenic::Tools
