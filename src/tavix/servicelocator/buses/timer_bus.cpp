/*
 * Keeps the active timers by type and, on each Refresh, invokes those that are due and not paused,
 * with the listeners of their type in order. A completed timer is removed, which frees its type
 * for another Start.
 */
#include "tavix/servicelocator/buses/timer_bus.h"

namespace Kleb::Tavix::ServiceLocator {

std::shared_ptr<Timer> TimerBus::ActiveTimer(TypeKey type) const {
    return _activeTimers.contains(type) ? _activeTimers.at(type) : nullptr;
}

void TimerBus::Start(TypeKey type, std::shared_ptr<Timer> timer) {
    if (ActiveTimer(type)) throw std::logic_error("Timer of type " + type.FullName() + " has already started.");
    _activeTimers[type] = std::move(timer);
}

void TimerBus::Pause(TypeKey type) {
    if (const auto timer = ActiveTimer(type)) timer->Pause();
}

void TimerBus::Unpause(TypeKey type) {
    if (const auto timer = ActiveTimer(type)) timer->Unpause();
}

void TimerBus::Refresh() {
    // Listeners may stop any timer, and start another of the same type, which then waits for the next frame.
    for (const auto& [type, timer] : OrderedMap(_activeTimers)) {
        if (ActiveTimer(type) != timer || timer->IsPaused() || !timer->IsReady()) continue;
        // Copied out first, so the list handed to Invoke stays the same while listeners follow or
        // unfollow.
        std::vector<Listener> listeners;
        for (const auto& [key, listener] : SortedListeners(type)) listeners.push_back(listener);
        timer->Invoke(listeners);
        // Stop goes by type, so without the comparison it would remove a new timer that a listener
        // has just started in place of this one.
        if (timer->IsCompleted() && ActiveTimer(type) == timer) Stop(type);
    }
}

}  // namespace Kleb::Tavix::ServiceLocator
