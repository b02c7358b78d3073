#pragma once

#include "tavix/servicelocator/buses/bus.h"

namespace Kleb::Tavix::ServiceLocator {

/// Delivers events at once, except during another delivery or a pause. Then they wait in a queue that all buses share,
/// and the events that a delivery causes come right after it.
class EventBus : public Bus {
public:
    EventBus() : Bus(typeid(IEvent)) {}

    void TrySend(TypeKey type, std::shared_ptr<IEvent> payload);

    /// Pauses nest.
    static void PauseSending();
    static void UnpauseSending();
    static void InvokeQueuedEvents();

private:
    void Send(TypeKey type, IEvent& payload);
};

}  // namespace Kleb::Tavix::ServiceLocator
