/*
 * Hides delegates of different payload types behind one value type, so that a bus can store and
 * compare them alike. Callback picks the delegate form from what the function accepts, and
 * Listener wraps it in a Holder that casts the payload back on each call. Copies of a Listener
 * share one Holder.
 */
#pragma once

#include <memory>

#include "engine/core/delegate.h"
#include "tavix/servicelocator/buses/payloads.h"

namespace Kleb::Tavix::ServiceLocator {

/// A delegate on a bus, whatever its payload type, and whether or not it takes the payload.
class Listener {
public:
    // Holds nothing, so it must be assigned from another listener before a call or comparison.
    Listener() = default;

    void operator()(IPayload& payload) const { _held->Call(payload); }
    bool IsAlive() const { return _held->IsAlive(); }
    bool operator==(const Listener& other) const { return _held->Equals(*other._held); }

protected:
    template <class... Payload>
    explicit Listener(Delegate<Payload&...> delegate)
        : _held(std::make_shared<Holder<Payload...>>(std::move(delegate))) {}

private:
    struct Held {
        virtual ~Held() = default;
        virtual void Call(IPayload& payload) const = 0;
        virtual bool IsAlive() const = 0;
        virtual bool Equals(const Held& other) const = 0;
    };

    template <class... Payload>
    struct Holder final : Held {
        explicit Holder(Delegate<Payload&...> held) : delegate(std::move(held)) {}
        // Needs dynamic_cast because the payload interfaces derive virtually from IPayload, which
        // rules out static_cast. With an empty Payload pack the delegate is called without
        // arguments.
        void Call([[maybe_unused]] IPayload& payload) const override { delegate(dynamic_cast<Payload&>(payload)...); }
        bool IsAlive() const override { return bool(delegate); }
        bool Equals(const Held& other) const override {
            // Holders of different payload types are never equal.
            const auto* same = dynamic_cast<const Holder*>(&other);
            return same && same->delegate == delegate;
        }

        Delegate<Payload&...> delegate;
    };

    std::shared_ptr<const Held> _held;
};

/// A listener for payloads of type T: whatever makes a `Delegate<T&>` or an `Action`.
template <class T>
class Callback : public Listener {
public:
    // The constraint keeps a Callback that is being copied from being taken for a function.
    template <class F>
        requires(!std::is_base_of_v<Listener, F>)
    Callback(F function) : Listener(Form<std::is_invocable_v<F&, T&>>(std::move(function))) {}

    template <class Owner, class F>
    Callback(Owner* owner, F function)
        : Listener(
              Form<std::is_invocable_v<F&, T&> || std::is_invocable_v<F&, Owner*, T&>>(owner, std::move(function))) {}

private:
    template <bool takesPayload>
    using Form = std::conditional_t<takesPayload, Delegate<T&>, Action>;
};

}  // namespace Kleb::Tavix::ServiceLocator
