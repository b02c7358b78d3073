#pragma once

#include "brenic/core/base_log.h"
#include "brenic/core/tag.h"
#include "engine/core/format.h"

namespace Kleb::Brenic::Core {

/// The framework's log: `Log::Info(Tag::DATA, "...")` writes "BRENIC/DATA: ...", a line break and the time.
/// The level is Info in a debug build and Suppress in a release build. A message is anything that has a ToText.
class Log {
public:
    using Text = std::string_view;

    static BaseLog& Instance();
    static LogLevel Level() { return Instance().Level; }
    static bool CompareLevel(LogLevel logLevel) { return Level() >= logLevel; }
    static void SetLogRate(LogLevel logLevel) { Instance().Level = logLevel; }

    /// Written at every level.
    static void Any(Text tag, const auto& message) { Instance().Any(tag, ToText(message)); }
    static void AnySilent(Text tag, const auto& message) { Instance().AnySilent(tag, ToText(message)); }
    static void Info(Text tag, const auto& message) { Instance().Info(tag, ToText(message)); }
    static void InfoSilent(Text tag, const auto& message) { Instance().InfoSilent(tag, ToText(message)); }
    static void Warning(Text tag, const auto& message) { Instance().Warning(tag, ToText(message)); }
    static void WarningSilent(Text tag, const auto& message) { Instance().WarningSilent(tag, ToText(message)); }
    static void Error(Text tag, const auto& message) { Instance().Error(tag, ToText(message)); }
    static void ErrorSilent(Text tag, const auto& message) { Instance().ErrorSilent(tag, ToText(message)); }
    /// Written at every level, and then ten times a second for good.
    static void CriticalError(Text tag, const auto& message) { Instance().CriticalError(tag, ToText(message)); }
};

}  // namespace Kleb::Brenic::Core
