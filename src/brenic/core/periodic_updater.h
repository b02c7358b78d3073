#pragma once

#include "brenic/core/tracking/pause_reason.h"
#include "engine/core/delegate.h"

namespace Kleb::Brenic::Core {

/// Calls listeners at an interval of real time, with the seconds gathered since their last call.
class PeriodicUpdater {
public:
    /// While the application is paused the listener gathers time only with `updateOnPause`, and only for the given
    /// reasons. Adding a listener again replaces its settings. An interval of 0 means every frame.
    static void AddPeriodicUpdateListener(Delegate<float> action, float interval, bool updateOnPause = false,
                                          PauseReason validPauseReason = PauseReason::All);
    /// During a pass this takes effect when the pass ends.
    static void RemovePeriodicUpdateListener(const Delegate<float>& action);

private:
    static void PeriodicUpdate();
};

}  // namespace Kleb::Brenic::Core
