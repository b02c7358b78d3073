/*
 * Prints log lines and passes them on to listeners on the main thread. Write prints at once on the
 * calling thread, then calls Notify itself or, from another thread, posts it, so listeners may
 * hear such a line well after it was printed.
 */
#include "engine/core/console.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include <cxxabi.h>

#include "engine/core/static.h"
#include "engine/core/workers.h"

namespace Engine {
namespace {

struct ConsoleState {
    Event<const std::string&, LogType> messageLogged;
    std::atomic<bool> quiet = false;
    bool notifying = false;
};

void Notify(const std::string& message, LogType type) {
    auto& state = Static<ConsoleState>();
    // A line written by a listener, or logged because one threw, comes back here while the flag is
    // set and stops, which keeps Write and Notify from recursing without end.
    if (std::exchange(state.notifying, true)) return;
    RaiseGuarded(state.messageLogged, message, type);
    state.notifying = false;
}

}  // namespace

void Console::Write(LogType type, std::string_view message) {
    // The posted task may run after the caller's text is gone, so it captures this copy.
    const std::string line(message);
    if (!Static<ConsoleState>().quiet) {
        const std::string prefix = type == LogType::Log ? "" : "[" + EnumName(type) + "] ";
        std::fputs((prefix + line + '\n').c_str(), stdout);
        std::fflush(stdout);
    }
    if (IsMainThread()) {
        Notify(line, type);
    } else {
        PostToMainThread([line, type] { Notify(line, type); });
    }
}

void Console::LogException(const std::exception& error) { Write(LogType::Exception, Describe(error)); }

Event<const std::string&, LogType>& Console::MessageLogged() { return Static<ConsoleState>().messageLogged; }

void Console::SetQuiet(bool quiet) { Static<ConsoleState>().quiet = quiet; }

std::string Describe(const std::exception& error) {
    const char* mangled = typeid(error).name();
    // The demangler allocates with malloc, hence free; on failure it returns null and the mangled
    // name is used.
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, nullptr),
                                                           &std::free);
    return std::string(name ? name.get() : mangled) + ": " + error.what();
}

}  // namespace Engine
