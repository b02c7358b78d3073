#pragma once

#include <exception>
#include <string_view>

#include "brenic/brenic.h"
#include "engine/core/event.h"

namespace Kleb::Brenic {

/// Calls listeners one by one, so that one that fails is logged and cannot stop the others.
namespace Tools::Internal::ListenerControlExtensions {

void LogBrokenListener(std::string_view name, const std::exception& error);

template <class... Args>
void SafeInvoke(const Delegate<Args...>& listener, std::type_identity_t<Args>... args) {
    try {
        listener(args...);
    } catch (const std::exception& error) {
        LogBrokenListener(listener.Name(), error);
    }
}

template <class... Args>
void SafeInvoke(const Event<Args...>& listeners, std::type_identity_t<Args>... args) {
    listeners.ForEach([&](const auto& listener) { SafeInvoke(listener, args...); });
}

/// Gives back the list without the listeners that failed.
template <class... Args>
[[nodiscard]] Event<Args...> CleanInvoke(Event<Args...> listeners, std::type_identity_t<Args>... args) {
    for (const auto& listener : listeners.Snapshot()) {
        try {
            listener(args...);
        } catch (const std::exception& error) {
            listeners -= listener;
            LogBrokenListener(listener.Name(), error);
        }
    }
    return listeners;
}

}  // namespace Tools::Internal::ListenerControlExtensions

using Tools::Internal::ListenerControlExtensions::CleanInvoke;
using Tools::Internal::ListenerControlExtensions::SafeInvoke;

/// The two lists that most services keep: a plain one, which its owner clears when a scene unloads, and a persistent
/// one.
template <class... Args>
struct ListenerPair {
    Event<Args...> plain;
    Event<Args...> persistent;

    void Notify(Args... args) const {
        SafeInvoke(plain, args...);
        SafeInvoke(persistent, args...);
    }
};

}  // namespace Kleb::Brenic
