#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/ref.h"
#include "engine/core/type_name.h"

namespace Engine {

/// A callback with an identity, so that it can be found in a list again.
///
///     Delegate<int>(&Score::OnChanged)            a static function
///     Delegate<int>(this, &Hud::OnChanged)        a method; equal to any other made from the same two
///     Delegate<int>(this, [this](int) { ... })    a lambda that is skipped once `this` is destroyed
///     Delegate<int>([](int) { ... })              a lambda; equal only to its own copies
///
/// Calling an empty delegate, or one whose Tracked owner is gone, does nothing.
template <class... Args>
class Delegate {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    template <class F>
        requires(!std::same_as<F, Delegate> && std::is_invocable_v<F&, Args...>)
    Delegate(F function) {
        if constexpr (std::is_pointer_v<F>) Identify(nullptr, function);
        if constexpr (std::is_class_v<F> && requires { function.operator bool(); }) {
            if (!function) return;
        }
        _call = std::make_shared<Call>(std::move(function));
    }

    template <class T, class F>
        requires(std::is_member_function_pointer_v<F> || std::is_invocable_v<F&, Args...>)
    Delegate(T* object, F function) {
        if constexpr (std::is_base_of_v<Tracked, T>) _owner = object;
        if constexpr (std::is_member_function_pointer_v<F>) {
            Identify(object, function);
            _call = std::make_shared<Call>([=](Args... args) { (object->*function)(std::forward<Args>(args)...); });
        } else {
            _call = std::make_shared<Call>(std::move(function));
        }
    }

    explicit operator bool() const { return _call && !_owner.IsExpired(); }

    void operator()(Args... args) const {
        // The callback may overwrite this delegate, so it is kept alive for the length of the call.
        if (const auto call = _call; call && !_owner.IsExpired()) (*call)(std::forward<Args>(args)...);
    }

    /// The function's name, for logs. A lambda goes by the name of its type, which tells where it was written.
    std::string Name() const {
        return _call ? FunctionName(reinterpret_cast<const void*>(_function[0]), _call->target_type()) : "";
    }

    bool operator==(const Delegate& other) const {
        if (_function == FunctionBits{}) return _call == other._call;
        return _object == other._object && _function == other._function;
    }

private:
    using Call = std::function<void(Args...)>;
    using FunctionBits = std::array<std::size_t, 2>;

    template <class F>
    void Identify(const void* object, F function) {
        static_assert(sizeof(F) <= sizeof(FunctionBits));
        _object = object;
        std::memcpy(_function.data(), &function, sizeof(F));
    }

    std::shared_ptr<Call> _call;
    Ref<const Tracked> _owner;
    const void* _object = nullptr;
    FunctionBits _function{};
};

using Action = Delegate<>;

}  // namespace Engine
