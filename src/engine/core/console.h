#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "engine/core/enum_names.h"
#include "engine/core/event.h"

namespace Engine {

enum class LogType { Error, Assert, Warning, Log, Exception };
ENGINE_ENUM_NAMES(LogType, Error, Assert, Warning, Log, Exception)

/// The engine's log, written to standard output. Any thread may write.
namespace Console {

void Write(LogType type, std::string_view message);
inline void Log(std::string_view message) { Write(LogType::Log, message); }
inline void LogWarning(std::string_view message) { Write(LogType::Warning, message); }
inline void LogError(std::string_view message) { Write(LogType::Error, message); }
void LogException(const std::exception& error);

/// Raised on the main thread for every line, except those that a listener itself writes.
Event<const std::string&, LogType>& MessageLogged();

/// Keeps lines off standard output; listeners still hear them.
void SetQuiet(bool quiet);

}  // namespace Console

/// "std::out_of_range: no such key": the error's type and message.
std::string Describe(const std::exception& error);

/// Calls `work`, and logs an exception instead of passing it on. The engine calls all foreign code this way.
template <class F>
void Guarded(F&& work) {
    try {
        work();
    } catch (const std::exception& error) {
        Console::LogException(error);
    }
}

/// Raises an event so that one listener's exception is logged and does not keep the others from being called.
template <class... Args>
void RaiseGuarded(const Event<Args...>& event, std::type_identity_t<Args>... args) {
    event.ForEach([&](const auto& listener) { Guarded([&] { listener(args...); }); });
}

}  // namespace Engine
