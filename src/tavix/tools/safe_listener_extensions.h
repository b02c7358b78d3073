#pragma once

#include <exception>

#include "engine/core/event.h"
#include "engine/runtime/device.h"
#include "tavix/tavix.h"

/// Calls listeners so that a failing one goes unnoticed in a release build, and cannot be missed in a debug build.
namespace Kleb::Tavix::Tools::SafeListenerExtensions {

/// A debug build throws the error again; a release build drops it without a word.
inline void OnCatch(std::exception_ptr error) {
    if (Device::Get().isDebugBuild) std::rethrow_exception(std::move(error));
}

/// Says whether the call went through.
template <class F, class... Args>
bool TryCall(const F& callable, Args&&... args) {
    try {
        callable(std::forward<Args>(args)...);
        return true;
    } catch (...) {
        OnCatch(std::current_exception());
        return false;
    }
}

template <class... Args>
void SafeInvoke(const Delegate<Args...>& listener, std::type_identity_t<Args>... args) {
    TryCall(listener, args...);
}

template <class... Args>
void SafeInvoke(const Event<Args...>& listeners, std::type_identity_t<Args>... args) {
    listeners.ForEach([&](const auto& listener) { TryCall(listener, args...); });
}

/// A missing or failing function gives the default value.
template <class T, class... Args>
T SafeInvoke(const std::function<T(Args...)>& function, std::type_identity_t<Args>... args) {
    T result{};
    if (function) TryCall([&] { result = function(args...); });
    return result;
}

/// Gives the listeners without those that failed.
template <class... Args>
[[nodiscard]] Event<Args...> CleanInvoke(Event<Args...> listeners, std::type_identity_t<Args>... args) {
    for (const auto& listener : listeners.Snapshot()) {
        if (!TryCall(listener, args...)) listeners -= listener;
    }
    return listeners;
}

}  // namespace Kleb::Tavix::Tools::SafeListenerExtensions
