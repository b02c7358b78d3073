#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/core/console.h"

namespace Engine {

namespace Detail {

/// A value, an error, or nothing yet.
template <class T>
struct Outcome {
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
    std::exception_ptr error;

    bool IsSet() const { return value || error; }
    void ThrowUnlessValue() const {
        if (error) std::rethrow_exception(error);
        if (!value) throw std::logic_error("The result is not ready");
    }
};

}  // namespace Detail

/// A result that arrives later, on the main thread. Copies share it. Poll it, give it a listener, or `co_await` it in
/// a sequence. Whoever does the work keeps a copy and calls Resolve or Reject; only the first such call counts.
template <class T = void>
class Future {
public:
    bool IsDone() const { return _shared->outcome.IsSet(); }
    /// Copies of one future are equal.
    bool operator==(const Future& other) const { return _shared == other._shared; }
    bool HasFailed() const { return _shared->outcome.error != nullptr; }

    /// The value. Throws what the work threw.
    std::add_lvalue_reference_t<T> Get() const {
        _shared->outcome.ThrowUnlessValue();
        if constexpr (!std::is_void_v<T>) return *_shared->outcome.value;
    }

    /// The value, moved out when no other copy is left to read it, since copying a big one costs a frame: a waiting
    /// sequence is most often the last holder of a worker's result. Throws what the work threw.
    T Take() && {
        if constexpr (std::is_void_v<T>) {
            return Get();
        } else {
            if (_shared.use_count() > 1) return Get();
            _shared->outcome.ThrowUnlessValue();
            return std::move(*_shared->outcome.value);
        }
    }

    /// Calls the listener once the result is there, which may be at once.
    void Then(Delegate<const Future&> listener) const {
        if (IsDone()) return listener(*this);
        _shared->done += std::move(listener);
    }

    template <class... Value>
    void Resolve(Value&&... value) const {
        if (IsDone()) return;
        _shared->outcome.value.emplace(std::forward<Value>(value)...);
        Announce();
    }

    void Reject(std::exception_ptr error) const {
        if (IsDone()) return;
        _shared->outcome.error = std::move(error);
        Announce();
    }

private:
    struct Shared {
        Detail::Outcome<T> outcome;
        Event<const Future&> done;
    };

    void Announce() const { RaiseGuarded(std::exchange(_shared->done, {}), Future(*this)); }

    std::shared_ptr<Shared> _shared = std::make_shared<Shared>();
};

}  // namespace Engine
