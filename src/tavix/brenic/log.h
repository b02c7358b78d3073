/*
 * Turns messages of differing types into text and hands them, with a tag, to the log
 * implementation that the registry yields. The conversion sits in the static templates because a
 * virtual method can't be a template, so the interface deals in string views alone. Each call ends
 * in the virtual method of the same name.
 */
#pragma once

#include "engine/core/format.h"
#include "tavix/brenic/wrapper_registry.h"

namespace Kleb::Tavix::Brenic {

struct ILogWrapper : IWrapper {
    static constexpr const char* kWrapperName = "Kleb.Tavix.Brenic.LogWrapper";

    // The views are borrowed for the length of the call; an implementation that keeps or queues a
    // line has to copy both texts.
    virtual void Any(std::string_view tag, std::string_view message) = 0;
    virtual void AnySilent(std::string_view tag, std::string_view message) = 0;
    virtual void Info(std::string_view tag, std::string_view message) = 0;
    virtual void InfoSilent(std::string_view tag, std::string_view message) = 0;
    virtual void Warning(std::string_view tag, std::string_view message) = 0;
    virtual void WarningSilent(std::string_view tag, std::string_view message) = 0;
    virtual void Error(std::string_view tag, std::string_view message) = 0;
    virtual void ErrorSilent(std::string_view tag, std::string_view message) = 0;
    virtual void CriticalError(std::string_view tag, std::string_view message) = 0;
};

// Swallows each line, critical errors included, so a caller can't count on a log call leaving a
// trace.
struct LogPlaceholder final : ILogWrapper {
    void Any(std::string_view, std::string_view) override {}
    void AnySilent(std::string_view, std::string_view) override {}
    void Info(std::string_view, std::string_view) override {}
    void InfoSilent(std::string_view, std::string_view) override {}
    void Warning(std::string_view, std::string_view) override {}
    void WarningSilent(std::string_view, std::string_view) override {}
    void Error(std::string_view, std::string_view) override {}
    void ErrorSilent(std::string_view, std::string_view) override {}
    void CriticalError(std::string_view, std::string_view) override {}
};

/// Tagged log lines.
class Log {
public:
    // No method adds this tag by itself; a caller that wants it passes it as the first argument.
    static constexpr std::string_view kTag = "TAVIX";

    // The result of ToText lives until the end of the full expression, so the view stays valid
    // while the implementation runs. The text is made even when the placeholder then drops it, so
    // a costly message costs the same either way.
    static void Any(std::string_view tag, const auto& message) { Wrapper().Any(tag, ToText(message)); }
    static void AnySilent(std::string_view tag, const auto& message) { Wrapper().AnySilent(tag, ToText(message)); }
    static void Info(std::string_view tag, const auto& message) { Wrapper().Info(tag, ToText(message)); }
    static void InfoSilent(std::string_view tag, const auto& message) { Wrapper().InfoSilent(tag, ToText(message)); }
    static void Warning(std::string_view tag, const auto& message) { Wrapper().Warning(tag, ToText(message)); }
    static void WarningSilent(std::string_view tag, const auto& message) {
        Wrapper().WarningSilent(tag, ToText(message));
    }
    static void Error(std::string_view tag, const auto& message) { Wrapper().Error(tag, ToText(message)); }
    static void ErrorSilent(std::string_view tag, const auto& message) { Wrapper().ErrorSilent(tag, ToText(message)); }
    static void CriticalError(std::string_view tag, const auto& message) {
        Wrapper().CriticalError(tag, ToText(message));
    }

private:
    static ILogWrapper& Wrapper() { return Implementation<ILogWrapper, LogPlaceholder>(); }
};

}  // namespace Kleb::Tavix::Brenic
