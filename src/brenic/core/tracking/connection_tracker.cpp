/*
 * Splits the time in the application into online and offline seconds and keeps both totals in
 * Prefs. Time is counted in spans: a change of connection or a user pause adds the running span to
 * one total, and a new span begins after the change or on the return.
 */
#include "brenic/core/tracking/connection_tracker.h"

#include "brenic/core/tracking/app_pause_tracker.h"
#include "brenic/core/tracking/connection_listener.h"
#include "engine/core/console.h"
#include "engine/core/format.h"
#include "engine/core/static.h"
#include "engine/storage/prefs.h"
#include "engine/time/time.h"

namespace Kleb::Brenic::Core {
namespace {

constexpr std::string_view kOnlineKey = "BRX.TotalOnlineTime";
constexpr std::string_view kOfflineKey = "BRX.TotalOfflineTime";

struct ConnectionTimes {
    float totalOnlineTime = 0;
    float totalOfflineTime = 0;
    /// When the span that has not been counted yet began.
    double lastUpdateTime = 0;
};

ConnectionTimes& State() { return Static<ConnectionTimes>(); }
void BeginSpan() { State().lastUpdateTime = Time::RealtimeSinceStartup(); }
float Span() { return static_cast<float>(Time::RealtimeSinceStartup() - State().lastUpdateTime); }

}  // namespace

void ConnectionTracker::Init() {
    // This leaves lastUpdateTime at 0, so BeginSpan has to follow, or the first span would reach
    // back to startup.
    State() = {GetTotalOnlineTime(), GetTotalOfflineTime()};
    BeginSpan();
    AppPauseTracker::AddPersistentPauseStateChangedListener(&OnPauseStateChanged);
    ConnectionListener::AddPersistentListener(&OnConnectionChanged);
}

float ConnectionTracker::GetTotalOnlineTime() { return Prefs::GetFloat(kOnlineKey); }
float ConnectionTracker::GetTotalOfflineTime() { return Prefs::GetFloat(kOfflineKey); }
void ConnectionTracker::SetTotalOnlineTime(float seconds) { Prefs::SetFloat(kOnlineKey, seconds); }
void ConnectionTracker::SetTotalOfflineTime(float seconds) { Prefs::SetFloat(kOfflineKey, seconds); }

float ConnectionTracker::GetOnlineTime() {
    return State().totalOnlineTime + (ConnectionListener::Reachable() ? Span() : 0);
}
float ConnectionTracker::GetOfflineTime() {
    return State().totalOfflineTime + (ConnectionListener::Reachable() ? 0 : Span());
}

float ConnectionTracker::GetOfflineRatio() {
    const float offline = GetOfflineTime();
    const float total = GetOnlineTime() + offline;
    // 30 seconds offline and 90 online give 0.25; with no time at all the ratio is 0.
    return total > 0 ? offline / total : 0;
}

// Writes the new total to Prefs at once but does not start a new span. A caller that goes on
// counting must call BeginSpan, or the same seconds count twice.
void ConnectionTracker::UpdateTimes(bool reachable) {
    const float span = Span();
    Console::Log(Format("ConnectionTracker: {} time increased by {} seconds.", reachable ? "Online" : "Offline", span));
    if (reachable) {
        SetTotalOnlineTime(State().totalOnlineTime += span);
    } else {
        SetTotalOfflineTime(State().totalOfflineTime += span);
    }
}

void ConnectionTracker::OnPauseStateChanged(bool paused) {
    // Internal pauses go on counting. A user pause saves the span so far and its end begins a new
    // one, so the time away is left out.
    if (paused && AppPauseTracker::PauseReason() == PauseReason::User) UpdateTimes(ConnectionListener::Reachable());
    if (!paused && AppPauseTracker::PreviousPauseReason() == PauseReason::User) BeginSpan();
}

void ConnectionTracker::OnConnectionChanged(bool reachable) {
    if (AppPauseTracker::IsPausedByUser()) return;
    // The span that ends was spent in the other state: on going offline `reachable` is false, and
    // the time goes to online.
    UpdateTimes(!reachable);
    BeginSpan();
}

}  // namespace Kleb::Brenic::Core
