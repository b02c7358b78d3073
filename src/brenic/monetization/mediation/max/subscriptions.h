#pragma once

#include <utility>

#include "brenic/brenic.h"
#include "engine/core/event.h"

namespace Kleb::Brenic::Monetization::Internal::Max {

/// Handlers of the SDK's events that come and go together.
class Subscriptions {
public:
    template <class... Args>
    void Add(Event<Args...>& event, std::type_identity_t<Delegate<Args...>> handler) {
        event += handler;
        _removals += [&event, handler] { event -= handler; };
    }

    void Clear() { std::exchange(_removals, {})(); }

private:
    Event<> _removals;
};

}  // namespace Kleb::Brenic::Monetization::Internal::Max
