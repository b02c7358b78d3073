/*
 * Sends game events, user properties and exceptions to the framework. Each event method first
 * hands its data to the framework and then gives the same data to Review, which rebuilds the full
 * parameter list, writes it to the log and checks it against the provider's limits. The check
 * comes after sending and only reports, so it neither stops nor shortens an event.
 */
#include "brenic/admin/super_user.h"
#include "brenic/data/analytics/analytics.h"
#include "engine/core/format.h"
#include "plix/services/sdk/sdk_manager.h"
#include "plix/services/utility.h"

namespace Plix::SDKManager::FirebaseSDK {
namespace {

using Framework = Kleb::Brenic::GameData::Analytics;

// What the analytics provider accepts. Lengths are UTF-16 units.
constexpr std::size_t kLongestName = 40;
// Exactly 100 units still pass and 101 are reported. A character outside the basic plane takes two
// units, so 51 such emoji are already too long.
constexpr std::size_t kLongestValue = 100;
// Counts the framework's leading parameters too: a level end event has 4 of them, which leaves 21
// for the game.
constexpr std::size_t kMostParameters = 25;

bool IsLonger(std::string_view text, std::size_t limit) { return Utility::ToUtf16(text).size() > limit; }

/// `leading` are the parameters that the framework puts in front of the game's own.
void Review(const std::string& name, EventParams leading, const EventParams& parameters = {}) {
    // The leading parameters stay in front, so the log shows them in the order described above.
    leading.insert(leading.end(), parameters.begin(), parameters.end());
    Analytics::LogEventForMobile(name, leading);
    Analytics::CheckEventQuality(name, leading);
}

}  // namespace

void Analytics::SetUserProperty(UserPropertyName name, const std::string& value) {
    Framework::SetUserProperty(EnumName(name), value);
}

void Analytics::LogEvent(EventName name, const EventParams& parameters) {
    Framework::LogEvent(EnumName(name), parameters);
    Review(EnumName(name), parameters);
}

void Analytics::LogLevelStartEvent(const std::string& mode, int level, const EventParams& parameters) {
    Framework::LogLevelStartEvent(mode, level, parameters);
    // Name and leading parameters are written out by hand here and must follow what the framework
    // sends, or the log and the check describe a different event.
    Review("level_start", {{"mode", mode}, {"id", level}}, parameters);
}

void Analytics::LogLevelEndEvent(const std::string& mode, int level, bool success, float duration,
                                 const EventParams& parameters) {
    Framework::LogLevelEndEvent(mode, level, success, duration, parameters);
    // The outcome is given as 1 for success and -1 for failure, not as 1 and 0.
    Review("level_advanced", {{"mode", mode}, {"id", level}, {"status", success ? 1 : -1}, {"dur", duration}},
           parameters);
}

void Analytics::LogGameCurrencyChangeEvent(const std::string& screen, const std::string& currency, int difference,
                                           int finalValue, const std::string& reason) {
    Framework::LogGameCurrencyChangeEvent(screen, currency, difference, finalValue, reason);
    Review("game_currency_change",
           {{"screen", screen}, {"cur", currency}, {"value", difference}, {"final", finalValue}, {"reason", reason}});
}

void Analytics::LogEventForMobile(const std::string& name, const EventParams& parameters) {
    // Leaves out the log copy alone: Review still runs the check, and the framework has already
    // been given the event.
    if (Kleb::Brenic::Admin::SuperUser::IsActive()) return;
    Logger::Log(LogTopic::ANALYTICS, Format("Event is logged: {} ({})", name, ToJson(parameters)));
}

void Analytics::CheckEventQuality(const std::string& name, const EventParams& parameters) {
    const auto report = [&](std::string_view finding, const std::string& detail = "") {
        Logger::Log(LogType::Error, LogTopic::ANALYTICS, Format("{} Event name: {}{}", finding, name, detail));
    };
    // No finding ends the check, so one event can produce several error entries.
    if (IsLonger(name, kLongestName)) report("Event name is more than 40 characters.");
    if (parameters.size() > kMostParameters) report("Event param count is more than 25.");
    for (const auto& parameter : parameters) {
        if (IsLonger(parameter.Key(), kLongestName)) {
            report("Event param key is more than 40 characters.", " Event param key: " + parameter.Key());
        }
        // A parameter without a value text counts as length 0 and passes.
        if (const std::string value = parameter.ValueText().value_or(""); IsLonger(value, kLongestValue)) {
            report("Event param value is more than 100 characters.", " Event param value: " + value);
        }
    }
}

void Crashlytics::LogException(const std::exception& exception, LogTopic topic, const std::string& message) {
    // The message and topic reach only the log; the framework gets the bare exception.
    Logger::Log(topic, message + ": " + Describe(exception));
    Framework::LogException(exception);
}

void Crashlytics::SetCustomKey(CrashlyticsCustomKey key, const std::string& value) {
    Framework::SetCustomKey(EnumName(key), value);
}

}  // namespace Plix::SDKManager::FirebaseSDK
