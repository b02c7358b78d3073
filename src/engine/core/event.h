#pragma once

#include <algorithm>
#include <memory>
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
    Event(const Event& other) : _listeners(Detail::IsCloning() ? nullptr : Copy(other._listeners)) {}
    Event& operator=(const Event& other) {
        if (this != &other) _listeners = Copy(other._listeners);
        return *this;
    }

    void operator+=(Listener listener) {
        std::vector<Listener>& listeners = Own();
        std::erase_if(listeners, [](const Listener& known) { return !known; });
        if (listener) listeners.push_back(std::move(listener));
    }

    void operator-=(const Listener& listener) {
        if (!_listeners) return;
        for (auto i = _listeners->size(); i-- > 0;) {
            if ((*_listeners)[i] != listener) continue;
            std::vector<Listener>& listeners = Own();
            listeners.erase(listeners.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }

    void operator()(Args... args) const {
        ForEach([&](const Listener& listener) { listener(args...); });
    }

    void Clear() { _listeners.reset(); }
    bool IsEmpty() const {
        return !_listeners ||
               std::ranges::none_of(*_listeners, [](const Listener& listener) { return bool(listener); });
    }

    /// Calls `call` with each listener that there was when it began and that still lives when its turn comes.
    /// Listeners added or removed on the way change the list for the next walk.
    template <class F>
    void ForEach(F&& call) const {
        // The walk keeps the list that it began with; a change made meanwhile goes to a copy (see Own).
        const std::shared_ptr<const std::vector<Listener>> walked = _listeners;
        if (!walked) return;
        for (const Listener& listener : *walked) {
            if (listener) call(listener);
        }
    }

    /// The living listeners, in the order in which they were added.
    std::vector<Listener> Snapshot() const {
        std::vector<Listener> living;
        living.reserve(_listeners ? _listeners->size() : 0);
        ForEach([&](const Listener& listener) { living.push_back(listener); });
        return living;
    }

private:
    using List = std::shared_ptr<std::vector<Listener>>;

    static List Copy(const List& listeners) {
        return listeners ? std::make_shared<std::vector<Listener>>(*listeners) : nullptr;
    }

    /// The list, to change. A walk that holds it keeps its own while this one gets a copy, so that raising copies
    /// nothing unless a listener changes the list.
    std::vector<Listener>& Own() {
        if (!_listeners) {
            _listeners = std::make_shared<std::vector<Listener>>();
        } else if (_listeners.use_count() > 1) {
            _listeners = Copy(_listeners);
        }
        return *_listeners;
    }

    /// Events are raised and changed on the main thread only, so the count of holders tells whether a walk is on.
    List _listeners;
};

}  // namespace Engine
