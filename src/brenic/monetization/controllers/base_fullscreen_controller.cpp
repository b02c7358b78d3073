/*
 * Keeps a full-screen ad in stock and carries it through a show. Request sends out a load, and
 * _activeRequest blocks a second one until OnLoaded or OnFailedToLoad brings the answer; a failure
 * while active schedules the next Request. A loaded ad waits until the format's controller calls
 * StartAd, which raises the pause reason that IsPlaying reads. That controller must then end the
 * pause, through EndAd after a close or EndPause after a failure.
 */
#include "brenic/monetization/controllers/base_fullscreen_controller.h"

#include "brenic/core/coroutine_manager.h"
#include "brenic/core/log.h"
#include "brenic/core/tracking/app_pause_tracker.h"
#include "brenic/core/tracking/connection_listener.h"
#include "brenic/data/analytics/analytics.h"
#include "brenic/data/trackers/revenue_tracker.h"
#include "brenic/monetization/ads.h"
#include "engine/time/time.h"

namespace Kleb::Brenic::Monetization::Internal {
namespace {

using GameData::Analytics;

constexpr const char* kLastEventKey = "last_brenic_event";

float RealSeconds() { return static_cast<float>(Time::RealtimeSinceStartup()); }

}  // namespace

// Stricter than IsReadyInternal: a loaded ad counts as not ready while the device is offline or
// the controller is inactive.
bool BaseFullscreenController::IsReady() const {
    return IsActivated() && ConnectionListener::Reachable() && IsReadyInternal();
}

// Before the first RestartImpressionTime the stored time is kNeverShown, so 20 seconds after
// startup this gives 20 - (-1000) = 1020.
float BaseFullscreenController::TimeSinceLastImpression() const { return RealSeconds() - _lastImpressionTime; }
void BaseFullscreenController::RestartImpressionTime() { _lastImpressionTime = RealSeconds(); }
void BaseFullscreenController::Note(std::string_view message) const { Log::InfoSilent(_traits.logTag, message); }

void BaseFullscreenController::OnActivated() {
    ConnectionListener::AddPersistentListener({this, &BaseFullscreenController::OnConnectionChanged});
    // A load still out from before a deactivation has kept its handlers, so they must not be set a
    // second time.
    if (!_activeRequest) SetRequestEventsInternal();
    SetEventsInternal();
    OnConnectionChanged(ConnectionListener::Reachable());
}

void BaseFullscreenController::OnDeactivated() {
    ConnectionListener::RemovePersistentListener({this, &BaseFullscreenController::OnConnectionChanged});
    // With a load out the handlers stay, so that its answer can still clear _activeRequest;
    // OnLoaded or OnFailedToLoad removes them then.
    if (!_activeRequest) UnsetRequestEventsInternal();
    UnsetEventsInternal();
}

void BaseFullscreenController::OnConnectionChanged(bool reachable) {
    if (reachable) Request();
}

void BaseFullscreenController::Request() {
    // A retry may fall due after a deactivation, when nobody would hear the answer.
    if (_activeRequest || !IsActivated()) return;
    // Set before the call, so that an answer that comes inside RequestInternal can clear it.
    _activeRequest = true;
    if (const auto error = CallSdk([this] { RequestInternal(); })) return OnFailedToLoad(*error);
    LogRequestEvent();
    Note(_traits.requestMessage);
}

AdAttemptResult BaseFullscreenController::Availability() const {
    using enum AdAttemptResult;
    if (!ConnectionListener::Reachable()) return IsReadyInternal() ? NoConnectionWithFill : NoConnection;
    // _fillCount only grows, so NoFillFirstRequest means that no load has succeeded yet, and after
    // the first success the answer is NoFill.
    if (!IsReadyInternal()) return _fillCount != 0 ? NoFill : NoFillFirstRequest;
    return Success;
}

std::optional<std::string> BaseFullscreenController::StartAd() {
    Ads::LastShownFullscreenAdType() = Type();
    _retriedAfterFailedToPlay = false;
    // The pause comes before ShowInternal, so IsPlaying is already true for events that the show
    // raises at once.
    AppPauseTracker::NotifyPause(_traits.pauseReason);
    Analytics::SetCustomKey(kLastEventKey, _traits.startKey);
    Note("Will be shown: no info");
    auto error = CallSdk([this] { ShowInternal(); });
    // The module may have spent its ad before it threw; then the next one is asked for, as after a failed show.
    if (error && !IsReadyInternal()) Request();
    return error;
}

void BaseFullscreenController::EndAd() {
    EndPause();
    Analytics::SetCustomKey(kLastEventKey, _traits.endKey);
}

void BaseFullscreenController::EndPause() const { AppPauseTracker::NotifyResume(_traits.pauseReason); }
bool BaseFullscreenController::IsPlaying() const {
    return Overlap(AppPauseTracker::PauseReason(), _traits.pauseReason);
}

bool BaseFullscreenController::RetryAfterFailedToPlay(Text adID) {
    _flowController->OnAdShown(adID);
    Request();
    // The first failure of a show finds false here and goes on to the next ad; a second one finds
    // true and gives up. The chance is used up even if no ad is ready.
    if (std::exchange(_retriedAfterFailedToPlay, true) || !IsReadyInternal()) return false;
    // The pause from StartAd is still held, so the ad is handed over directly and not through
    // StartAd, which would also allow another retry.
    return !CallSdk([this] { ShowInternal(); });
}

void BaseFullscreenController::OnLoaded(Text adID, Text networkName, double revenue, std::int64_t latencyMillis,
                                        Text message) {
    _activeRequest = false;
    _loadedAdRevenue = revenue;
    ++_fillCount;
    requestCount = 0;
    _flowController->OnAdLoaded(adID, networkName, revenue);
    if (!IsActivated()) UnsetRequestEventsInternal();
    Analytics::LogAdLoadedEvent(Type(), networkName, revenue, static_cast<double>(latencyMillis));
    _traits.raiseLoaded(static_cast<float>(revenue));
    Note("Loaded: " + message);
}

void BaseFullscreenController::OnFailedToLoad(Text message) {
    _activeRequest = false;
    // Counts failures in a row: the third one passes 3, and the next successful load sets the
    // count back to 0.
    _flowController->OnAdFailedToLoad(++requestCount);
    if (IsActivated()) {
        CoroutineManager::InvokeAfterSecondsRealtime({this, &BaseFullscreenController::Request},
                                                     GetRetryIntervalInternal());
    } else {
        UnsetRequestEventsInternal();
    }
    Note("Failed to load: " + message);
}

void BaseFullscreenController::OnImpressionTracked(float ecpm, Text screenName) const {
    Analytics::LogFullscreenAdImpressionEvent(Type(), ecpm, screenName);
    GameData::RevenueTracker::AddAdRevenue(ecpm, Type());
}

void BaseFullscreenController::OnClicked(Text networkName, Text placementName, Text creativeId, double revenue) const {
    Note("Clicked on ad");
    Analytics::LogFullscreenAdClickEvent(Type(), networkName, placementName, creativeId, revenue);
}

}  // namespace Kleb::Brenic::Monetization::Internal
