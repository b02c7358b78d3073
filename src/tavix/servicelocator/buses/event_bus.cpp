/*
 * Delivers an event directly or puts it into the shared queue. TrySend raises _isInvoking, sends,
 * and then drains the queue, so what listeners send meanwhile waits its turn. During a pause the
 * queue only grows, until the last matching unpause lets it drain.
 */
#include "tavix/servicelocator/buses/event_bus.h"

#include <algorithm>
#include <deque>

#include "engine/core/static.h"
#include "tavix/tools/safe_listener_extensions.h"

namespace Kleb::Tavix::ServiceLocator {
namespace {

struct DeliveryState {
    std::deque<Action> _sentEventList;
    bool _isInvoking = false;
    /// Where the next queued send goes.
    std::ptrdiff_t _invokeCounter = 0;
    int _pauseCounter = 0;
};

DeliveryState& State() { return Static<DeliveryState>(); }

}  // namespace

void EventBus::Send(TypeKey type, IEvent& payload) {
    for (const auto& [key, listener] : SortedListeners(type)) Tools::SafeListenerExtensions::TryCall(listener, payload);
}

void EventBus::TrySend(TypeKey type, std::shared_ptr<IEvent> payload) {
    DeliveryState& state = State();
    if (state._isInvoking || state._pauseCounter > 0) {
        const Action delivery(this, [this, type, payload] { Send(type, *payload); });
        // If listeners of A send B and C, these go in at 0 and 1. Draining resets the position, so
        // D, sent during B, lands before C: A, B, D, C.
        state._sentEventList.insert(state._sentEventList.begin() + state._invokeCounter++, delivery);
        return;
    }
    state._isInvoking = true;
    try {
        Send(type, *payload);
        InvokeQueuedEvents();
    } catch (...) {
        // Left raised, the flag would send every later event to the queue.
        state._isInvoking = false;
        throw;
    }
    state._isInvoking = false;
}

void EventBus::InvokeQueuedEvents() {
    DeliveryState& state = State();
    // While paused the insert position must stay, or later sends would jump the queue.
    while (state._pauseCounter == 0) {
        state._invokeCounter = 0;
        if (state._sentEventList.empty()) return;
        const Action delivery = state._sentEventList.front();
        // Removed before the call, since the delivery may insert at the front.
        state._sentEventList.pop_front();
        delivery();
    }
}

void EventBus::PauseSending() { ++State()._pauseCounter; }

void EventBus::UnpauseSending() {
    --State()._pauseCounter;
    // A running TrySend drains the queue itself.
    if (!State()._isInvoking) InvokeQueuedEvents();
}

}  // namespace Kleb::Tavix::ServiceLocator
