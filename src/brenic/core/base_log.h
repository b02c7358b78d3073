/*
 * Defines the log levels, the base logger that filters and formats messages, and a default logger.
 * A subclass has to supply MessageWithTime and may override the silent kinds and CriticalError,
 * while the plain kinds are fixed.
 */
#pragma once

#include <string>
#include <string_view>

#include "brenic/brenic.h"
#include "engine/core/enum_names.h"

namespace Kleb::Brenic::Core {

/// A higher level lets more through.
enum class LogLevel { Suppress = 0, Error = 1, Warning = 2, Info = 3 };
ENGINE_ENUM_NAMES(LogLevel, Suppress, Error, Warning, Info)

namespace Internal {

/// The logger behind Log. A platform may treat the silent kinds differently; here they are like the plain ones.
class BaseLog {
public:
    using Text = std::string_view;
    static constexpr Text DOMAIN_NAME = "BRENIC/";
    static constexpr Text SEPARATOR = ": ";

    // A message passes when its own level is not above this one: at Warning (2), errors and
    // warnings appear and Info (3) is dropped.
    LogLevel Level = LogLevel::Suppress;

    virtual ~BaseLog() = default;
    virtual std::string MessageWithTime(Text message) const = 0;
    virtual void AnySilent(Text tag, Text message) { Any(tag, message); }
    virtual void InfoSilent(Text tag, Text message) { Info(tag, message); }
    virtual void WarningSilent(Text tag, Text message) { Warning(tag, message); }
    virtual void ErrorSilent(Text tag, Text message) { Error(tag, message); }
    virtual void CriticalError(Text tag, Text message);

    // Skips the Level test, so it prints even under Suppress.
    void Any(Text tag, Text message) { InfoLog(tag, message); }
    void Info(Text tag, Text message);
    void Warning(Text tag, Text message);
    void Error(Text tag, Text message);

protected:
    // These three write without looking at Level; the filtering is up to the caller.
    void InfoLog(Text tag, Text message) const;
    void WarningLog(Text tag, Text message) const;
    void ErrorLog(Text tag, Text message) const;

private:
    std::string Line(Text tag, Text message) const;
};

class LogPlaceholder : public BaseLog {
public:
    // Sets Level to Info in debug mode and to Suppress otherwise.
    LogPlaceholder();
    std::string MessageWithTime(Text message) const override;
};

}  // namespace Internal
}  // namespace Kleb::Brenic::Core
