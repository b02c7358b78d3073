/*
 * Filters messages by Level, puts the domain and tag in front and writes them to the engine's
 * console. MessageWithTime, supplied by the subclass, gives the line its final form.
 */
#include "brenic/core/base_log.h"

#include "brenic/core/coroutine_manager.h"
#include "brenic/startup/initializer.h"
#include "engine/core/format.h"
#include "engine/time/date_time.h"

namespace Kleb::Brenic::Core::Internal {
namespace {
constexpr float kCriticalErrorInterval = 0.1f;
}

void BaseLog::Info(Text tag, Text message) {
    if (Level >= LogLevel::Info) InfoLog(tag, message);
}

void BaseLog::Warning(Text tag, Text message) {
    if (Level >= LogLevel::Warning) WarningLog(tag, message);
}

void BaseLog::Error(Text tag, Text message) {
    if (Level >= LogLevel::Error) ErrorLog(tag, message);
}

// Ignores Level and never stops, repeating the error about ten times a second, in real time. The
// texts are copied because Text is only a view and the coroutine outlives the call.
void BaseLog::CriticalError(Text tag, Text message) {
    CoroutineManager::Invoke([this, tag = std::string(tag), message = std::string(message)]() -> Sequence {
        while (true) {
            ErrorLog(tag, message);
            co_await WaitForSecondsRealtime(kCriticalErrorInterval);
        }
    });
}

void BaseLog::InfoLog(Text tag, Text message) const { Console::Log(Line(tag, message)); }
void BaseLog::WarningLog(Text tag, Text message) const { Console::LogWarning(Line(tag, message)); }
void BaseLog::ErrorLog(Text tag, Text message) const { Console::LogError(Line(tag, message)); }

std::string BaseLog::Line(Text tag, Text message) const {
    // Tag "Ads" and message "ready" give "BRENIC/Ads: ready", to which the placeholder adds the
    // time on a second line.
    return MessageWithTime(Format("{}{}{}{}", DOMAIN_NAME, tag, SEPARATOR, message));
}

LogPlaceholder::LogPlaceholder() { Level = Initializer::IsDebug() ? LogLevel::Info : LogLevel::Suppress; }

std::string LogPlaceholder::MessageWithTime(Text message) const {
    return Format("{}\n{}", message, DateTime::Now().ToText("HH:mm:ss.fff"));
}

}  // namespace Kleb::Brenic::Core::Internal
