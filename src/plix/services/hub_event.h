#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/static.h"
#include "engine/scene/component.h"
#include "plix/plix.h"

namespace Plix {

/// The global name of an Event that belongs to the running application. It is used like the Event itself.
template <class... Args>
class HubEvent {
public:
    void operator+=(Delegate<Args...> listener) const { Listeners() += std::move(listener); }
    void operator-=(const Delegate<Args...>& listener) const { Listeners() -= listener; }
    void operator()(Args... args) const { Listeners()(args...); }

    /// One callback for the listeners of this moment; an empty one when there are none.
    Delegate<Args...> HandOver() const {
        if (Listeners().IsEmpty()) return {};
        return [listeners = Listeners()](Args... args) { listeners(args...); };
    }

private:
    Event<Args...>& Listeners() const { return Static<std::map<const HubEvent*, Event<Args...>>>()[this]; }
};

/// A component that subscribes to hub events in OnEnable, and hears them until it is disabled.
class HubListener : public Component {
protected:
    template <class... Args>
    void Listen(const HubEvent<Args...>& event, std::type_identity_t<Delegate<Args...>> listener) {
        event += listener;
        _unsubscribers.push_back([&event, listener] { event -= listener; });
    }

    void OnDisable() override {
        for (const auto& unsubscribe : std::exchange(_unsubscribers, {})) unsubscribe();
    }

private:
    std::vector<std::function<void()>> _unsubscribers;
};

}  // namespace Plix
