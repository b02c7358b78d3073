#pragma once

#include <vector>

#include "engine/core/delegate.h"

namespace Engine {

namespace Detail {
bool IsCloning();
}

/// A list of listeners. Adding one twice calls it twice; removing takes away its last registration. Raising walks a
/// snapshot and skips listeners whose owner is gone. An exception from a listener reaches whoever raised the event.
///
///     onScore += {this, &Hud::OnScore};
///     onScore(10);
template <class... Args>
class Event {
public:
    using Listener = Delegate<Args...>;

    Event() = default;
    /// The events of a cloned component start empty: the original's listeners know nothing of the clone.
    Event(const Event& other) : _listeners(Detail::IsCloning() ? std::vector<Listener>() : other._listeners) {}
    Event& operator=(const Event&) = default;

    void operator+=(Listener listener) {
        std::erase_if(_listeners, [](const Listener& known) { return !known; });
        if (listener) _listeners.push_back(std::move(listener));
    }

    void operator-=(const Listener& listener) {
        for (auto i = _listeners.size(); i-- > 0;) {
            if (_listeners[i] != listener) continue;
            _listeners.erase(_listeners.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }

    void operator()(Args... args) const {
        for (const Listener& listener : Snapshot()) listener(args...);
    }

    void Clear() { _listeners.clear(); }
    bool IsEmpty() const { return Snapshot().empty(); }

    /// The living listeners, in the order in which they were added.
    std::vector<Listener> Snapshot() const {
        std::vector<Listener> living;
        living.reserve(_listeners.size());
        for (const Listener& listener : _listeners) {
            if (listener) living.push_back(listener);
        }
        return living;
    }

private:
    std::vector<Listener> _listeners;
};

}  // namespace Engine
