/*
 * Keeps the set of reasons for which the application is paused and reports its changes.
 * NotifyPause and NotifyResume add and remove reasons, stamp the time and call listeners; the
 * system's pause event, heard once Init has run, takes the same path with the reason User. All of
 * this state sits in one static PauseState, which is changed before the listeners run, so they can
 * read the new reasons, the previous ones and the times.
 */
#include "brenic/core/tracking/app_pause_tracker.h"

#include "brenic/core/base_mono_manager.h"
#include "brenic/core/coroutine_manager.h"
#include "brenic/core/listener_control_extensions.h"
#include "brenic/core/log.h"
#include "engine/scene/scenes.h"
#include "engine/time/time.h"

namespace Kleb::Brenic::Core {
namespace {

using Reason = PauseReason;

float Now() { return static_cast<float>(Time::RealtimeSinceStartup()); }

/// When the last pause, or the last resume, of each kind happened.
struct Stamps {
    float user = 0;
    float internal = 0;
    float any = 0;

    // Stamps one kind and `any` with the same moment. A reason that overlaps Internal counts as
    // internal, any other as user.
    void Set(Reason reason) { any = (Overlap(reason, Reason::Internal) ? internal : user) = Now(); }
};

struct PauseState {
    Reason reasons = Reason::None;
    Reason previousReasons = Reason::None;
    Stamps lastPause;
    Stamps lastResume;
    ListenerPair<bool> onPauseStateChanged;
    ListenerPair<Reason, bool> onPauseReasonChanged;
};

PauseState& State() { return Static<PauseState>(); }

}  // namespace

void AppPauseTracker::Init() {
    State().reasons = Reason::None;
    // Both kinds start at the present moment, so before the first pause the user and internal
    // times count from Init.
    State().lastPause = State().lastResume = {.user = Now(), .internal = Now()};
    BaseMonoManager::AddPauseListener(&OnApplicationPause);
    Scenes::Unloaded() += [](const SceneInfo&) {
        State().onPauseStateChanged.plain.Clear();
        State().onPauseReasonChanged.plain.Clear();
    };
}

void AppPauseTracker::NotifyPause(Reason reason) {
    PauseState& state = State();
    if (reason == Reason::None) return Log::Error(Tag::LIFECYCLE, "Trying to pause with reason None");
    // A reason cannot be held twice, so a single resume ends it. If `reason` combines several, one
    // that is already set refuses them all.
    if (Overlap(state.reasons, reason)) {
        return Log::Error(Tag::LIFECYCLE, "Trying to pause with a reason that was already paused with");
    }
    state.previousReasons = std::exchange(state.reasons, state.reasons | reason);
    state.lastPause.Set(reason);
    Log::Info(Tag::LIFECYCLE, "Pause notified with reason: " + FlagNames(reason));
    state.onPauseReasonChanged.Notify(reason, true);
    // Equal only when nothing was set before. If an internal reason holds and User is added, the
    // set is more than User alone, and only the reason listeners hear of it.
    if (state.reasons == reason) state.onPauseStateChanged.Notify(true);
}

void AppPauseTracker::NotifyResume(Reason reason) {
    PauseState& state = State();
    if (!Overlap(state.reasons, reason)) {
        return Log::Error(Tag::LIFECYCLE, "Trying to resume with a reason that was not paused with");
    }
    state.previousReasons = std::exchange(state.reasons, Without(state.reasons, reason));
    state.lastResume.Set(reason);
    Log::Info(Tag::LIFECYCLE, "Resume notified with reason: " + FlagNames(reason));
    state.onPauseReasonChanged.Notify(reason, false);
    // Reported only when the last reason is gone: with two set, resuming the first leaves the
    // application paused.
    if (!IsPaused()) state.onPauseStateChanged.Notify(false);
}

void AppPauseTracker::OnApplicationPause(bool paused) {
    // While an internal reason holds, going to the background adds nothing, so the return finds no
    // user pause to end.
    if (paused && !IsPaused()) NotifyPause(Reason::User);
    // The first frame back is as long as the whole absence, and must not count as time in the game.
    if (!paused && IsPausedByUser()) CoroutineManager::InvokeAfterFrames([] { NotifyResume(Reason::User); }, 1);
}

Reason AppPauseTracker::PauseReason() { return State().reasons; }
// Lets a listener that is told of a resume find out what has just ended, when `reasons` is already
// empty.
Reason AppPauseTracker::PreviousPauseReason() { return State().previousReasons; }

// The clock minus a stamp: during a user pause this is the length of the pause so far.
float AppPauseTracker::TimeSinceLastUserPause() { return Now() - State().lastPause.user; }
float AppPauseTracker::TimeSinceLastUserResume() { return Now() - State().lastResume.user; }
float AppPauseTracker::TimeSinceLastInternalPause() { return Now() - State().lastPause.internal; }
float AppPauseTracker::TimeSinceLastInternalResume() { return Now() - State().lastResume.internal; }
float AppPauseTracker::TimeSinceLastPause() { return Now() - State().lastPause.any; }
float AppPauseTracker::TimeSinceLastResume() { return Now() - State().lastResume.any; }

void AppPauseTracker::AddPauseStateChangedListener(StateListener listener) {
    State().onPauseStateChanged.plain += std::move(listener);
}
void AppPauseTracker::RemovePauseStateChangedListener(const StateListener& listener) {
    State().onPauseStateChanged.plain -= listener;
}

// For listeners that must outlive a scene, such as the one ConnectionTracker adds in its Init.
void AppPauseTracker::AddPersistentPauseStateChangedListener(StateListener listener) {
    State().onPauseStateChanged.persistent += std::move(listener);
}
void AppPauseTracker::RemovePersistentPauseStateChangedListener(const StateListener& listener) {
    State().onPauseStateChanged.persistent -= listener;
}

void AppPauseTracker::AddPauseReasonChangedListener(ReasonListener listener) {
    State().onPauseReasonChanged.plain += std::move(listener);
}
void AppPauseTracker::RemovePauseReasonChangedListener(const ReasonListener& listener) {
    State().onPauseReasonChanged.plain -= listener;
}

void AppPauseTracker::AddPersistentPauseReasonChangedListener(ReasonListener listener) {
    State().onPauseReasonChanged.persistent += std::move(listener);
}
void AppPauseTracker::RemovePersistentPauseReasonChangedListener(const ReasonListener& listener) {
    State().onPauseReasonChanged.persistent -= listener;
}

std::string AppPauseTracker::GetServiceLog() {
    return Format(
        "previous pause reason: {}\ntime since last user pause: {}\ntime since last user resume: {}"
        "\ntime since last internal pause: {}\ntime since last internal resume: {}",
        FlagNames(PreviousPauseReason()), TimeSinceLastUserPause(), TimeSinceLastUserResume(),
        TimeSinceLastInternalPause(), TimeSinceLastInternalResume());
}

}  // namespace Kleb::Brenic::Core
