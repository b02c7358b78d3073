#pragma once

#include "brenic/core/tracking/pause_reason.h"
#include "engine/core/delegate.h"

namespace Kleb::Brenic::Core {

/// The one record of why the application is paused. A trip to the background during an advertisement or a dialog
/// belongs to that reason, and is no user pause. Plain listeners are dropped when a scene unloads.
class AppPauseTracker {
public:
    /// Hears only the changes between "not paused" and "paused".
    using StateListener = Delegate<bool>;
    /// Hears every reason that is added (true) or removed (false).
    using ReasonListener = Delegate<Core::PauseReason, bool>;

    static void Init();
    static void NotifyPause(Core::PauseReason reason);
    static void NotifyResume(Core::PauseReason reason);

    static Core::PauseReason PauseReason();
    /// The reasons as they were before the last change.
    static Core::PauseReason PreviousPauseReason();
    static bool IsPaused() { return PauseReason() != Core::PauseReason::None; }
    static bool IsPausedByUser() { return Overlap(PauseReason(), Core::PauseReason::User); }
    static bool IsPausedInternally() { return Overlap(PauseReason(), Core::PauseReason::Internal); }

    // In seconds of real time.
    static float TimeSinceLastUserPause();
    static float TimeSinceLastUserResume();
    static float TimeSinceLastInternalPause();
    static float TimeSinceLastInternalResume();
    static float TimeSinceLastPause();
    static float TimeSinceLastResume();

    static void AddPauseStateChangedListener(StateListener listener);
    static void RemovePauseStateChangedListener(const StateListener& listener);
    static void AddPersistentPauseStateChangedListener(StateListener listener);
    static void RemovePersistentPauseStateChangedListener(const StateListener& listener);
    static void AddPauseReasonChangedListener(ReasonListener listener);
    static void RemovePauseReasonChangedListener(const ReasonListener& listener);
    static void AddPersistentPauseReasonChangedListener(ReasonListener listener);
    static void RemovePersistentPauseReasonChangedListener(const ReasonListener& listener);

    static std::string GetServiceLog();

private:
    static void OnApplicationPause(bool paused);
};

}  // namespace Kleb::Brenic::Core
