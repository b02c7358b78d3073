/*
 * Drives timed listeners from a single frame callback. A pass adds the frame's unscaled time to
 * the listeners that may run in the current pause state, and calls those whose gathered time has
 * reached their interval. Removals asked for during a pass wait in `removedList`, so that indexes
 * stay right while the table is walked.
 */
#include "brenic/core/periodic_updater.h"

#include "brenic/core/base_mono_manager.h"
#include "brenic/core/listener_control_extensions.h"
#include "brenic/core/tracking/app_pause_tracker.h"
#include "engine/core/ordered_map.h"
#include "engine/time/time.h"

namespace Kleb::Brenic::Core {
namespace {

struct UpdateData {
    float DeltaTime = 0;
    float UpdateInterval = 0;
    bool UpdateOnPause = false;
    PauseReason ValidPauseReason = PauseReason::All;

    bool RunsDuring(PauseReason reasons) const {
        return reasons == PauseReason::None || (UpdateOnPause && Overlap(reasons, ValidPauseReason));
    }
};

struct UpdaterState {
    OrderedMap<Delegate<float>, UpdateData> updateDataDict;
    std::vector<Delegate<float>> removedList;
    bool isUpdating = false;
};

UpdaterState& State() { return Static<UpdaterState>(); }

}  // namespace

void PeriodicUpdater::AddPeriodicUpdateListener(Delegate<float> action, float interval, bool updateOnPause,
                                                PauseReason validPauseReason) {
    if (!action) return;
    auto& table = State().updateDataDict;
    // Tested before the insertion: the frame callback comes with the first listener and goes with
    // the last.
    if (table.empty()) BaseMonoManager::AddUpdateListener(&PeriodicUpdate);
    table[action] = {0, interval, updateOnPause, validPauseReason};
    // A listener that is removed and added again within one pass means to stay.
    std::erase(State().removedList, action);
}

void PeriodicUpdater::RemovePeriodicUpdateListener(const Delegate<float>& action) {
    UpdaterState& state = State();
    if (state.isUpdating) return state.removedList.push_back(action);
    if (state.updateDataDict.erase(action) && state.updateDataDict.empty()) {
        BaseMonoManager::RemoveUpdateListener(&PeriodicUpdate);
    }
}

void PeriodicUpdater::PeriodicUpdate() {
    UpdaterState& state = State();
    state.isUpdating = true;
    // By index, because a listener may add another; that one starts with the next pass.
    for (std::ptrdiff_t i = 0, count = std::ssize(state.updateDataDict); i < count; ++i) {
        auto& [action, data] = state.updateDataDict.begin()[i];
        if (!action) state.removedList.push_back(action);
        if (!data.RunsDuring(AppPauseTracker::PauseReason())) continue;
        data.DeltaTime += Time::UnscaledDeltaTime();
        // With an interval of 1 and frames of 0.4, the third frame reaches 1.2; the listener gets
        // 1.2 and starts again from 0. The delegate is copied because a listener that adds another
        // may move the table's entries.
        if (data.DeltaTime >= data.UpdateInterval)
            SafeInvoke(Delegate<float>(action), std::exchange(data.DeltaTime, 0));
    }
    state.isUpdating = false;
    // The flag must be down by now, or these calls would only queue the removals again.
    for (const auto& action : std::exchange(state.removedList, {})) RemovePeriodicUpdateListener(action);
}

}  // namespace Kleb::Brenic::Core
