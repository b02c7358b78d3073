#pragma once

#include "tavix/servicelocator/buses/bus.h"
#include "tavix/servicelocator/buses/timer.h"
#include "tavix/servicelocator/types/lifecycle.h"

namespace Kleb::Tavix::ServiceLocator {

/// Holds at most one timer of each type, and calls its listeners in the first frame in which it is due.
class TimerBus : public Bus, public IRefreshable {
public:
    TimerBus() : Bus(typeid(ITimer)) {}

    /// Throws while a timer of the type is active.
    void Start(TypeKey type, std::shared_ptr<Timer> timer);
    void Stop(TypeKey type) { _activeTimers.erase(type); }
    void Pause(TypeKey type);
    void Unpause(TypeKey type);
    void Refresh() override;

private:
    std::shared_ptr<Timer> ActiveTimer(TypeKey type) const;

    OrderedMap<TypeKey, std::shared_ptr<Timer>> _activeTimers;
};

}  // namespace Kleb::Tavix::ServiceLocator
