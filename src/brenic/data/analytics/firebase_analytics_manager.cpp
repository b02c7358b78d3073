/*
 * Sends user properties, events and crash reports to Firebase Analytics and Crashlytics. Until
 * FirebaseSDK reports that it has started, calls go into the base class's queues, and
 * SubmitQueuedObjects later brings them back through these same methods. An event is checked
 * against its rate, given the stored user properties that target it, sent, and then announced to
 * the listeners. Property changes can themselves log events.
 */
#include "brenic/data/analytics/firebase_analytics_manager.h"

#include "brenic/core/config/brenic_data.h"
#include "brenic/core/log.h"
#include "brenic/data/analytics/event_rate.h"
#include "brenic/data/analytics/firebase_sdk.h"
#include "brenic/startup/initializer.h"
#include "platform/sdk/firebase.h"

namespace Kleb::Brenic::Data {
namespace {

namespace Firebase = Platform::Firebase;
using GameData::EventParam;
using GameData::EventParams;

bool IsReady() { return FirebaseSDK::Initialized(); }

// Integers widen to 64 bits and floats to double; other values go as text. A null value has no
// text, so its parameter is left out.
std::vector<Firebase::Parameter> Convert(const EventParams& params) {
    std::vector<Firebase::Parameter> converted;
    for (const EventParam& param : params) {
        const auto add = [&]<class T>(const T& value) {
            if constexpr (std::integral<T>) {
                converted.push_back({param.Key(), std::int64_t{value}});
            } else if constexpr (std::floating_point<T>) {
                converted.push_back({param.Key(), double{value}});
            } else if (const auto text = param.ValueText()) {
                converted.push_back({param.Key(), *text});
            }
        };
        std::visit(add, param.Value());
    }
    return converted;
}

}  // namespace

// May return before the SDK is ready, so calls made right after it can still be queued.
void FirebaseAnalyticsManager::InitInternal() { FirebaseSDK::Init(); }

void FirebaseAnalyticsManager::SetUserProperty(Text name, Text value) {
    if (!IsReady()) return _queuedUserProperties.push_back({name, value});
    const auto* config = _userPropertyConfigDict.Find(name);
    // A property that the configuration does not list is cleared just like an empty one, even if
    // an earlier run stored it.
    if (!config || value.empty()) return ClearUserProperty(name);

    // Read before StoreUserProperty replaces it. Going from 3 to 4, currentLevel logs
    // UP_changed_currentLevel with value 4 and old 3; with nothing stored, old is null.
    const std::string* old = StoredUserProperty(name);
    if (config->logChanges && (!old || *old != value)) {
        LogEvent("UP_changed_" + name, EventParams{{"value", value}, {"old", old ? *old : EventParam::Any()}});
    }
    StoreUserProperty(name, value);
    // Stored even when it is not set on the SDK, because events and change checks read the stored
    // value.
    if (!config->isProperty) return;
    Firebase::Analytics::Get().SetUserProperty(name, value);
    Log::Info(Tag::DATA, Format("Setting user property {}: {}", name, value));
}

void FirebaseAnalyticsManager::ClearUserProperty(Text name) {
    ForgetUserProperty(name);
    Firebase::Analytics::Get().SetUserProperty(name, std::nullopt);
    Log::Warning(Tag::DATA, name + " is a null user property");
}

void FirebaseAnalyticsManager::SetUserId(Text userId) {
    if (!IsReady()) {
        // Only the latest id matters, so it overwrites the one waiting instead of joining a queue.
        _userId = userId;
        return;
    }
    if (userId.empty()) return Log::Warning(Tag::DATA, "User ID is null");
    Firebase::Crashlytics::Get().SetUserId(userId);
    Firebase::Analytics::Get().SetUserId(userId);
    Log::Info(Tag::DATA, "Setting crashlytics/firebase user id: " + userId);
}

void FirebaseAnalyticsManager::SetCustomKey(Text key, Text value) {
    if (!IsReady()) return _queuedCustomKeys.push_back({key, value});
    Firebase::Crashlytics::Get().SetCustomKey(key, value);
}

void FirebaseAnalyticsManager::LogException(Text exception) {
    if (!IsReady()) return _queuedCrashlyticsExceptions.push_back(exception);
    Firebase::Crashlytics::Get().LogException(exception);
}

void FirebaseAnalyticsManager::CrashlyticsLog(Text message) {
    if (!IsReady()) return _queuedCrashlyticsLogs.push_back(message);
    Firebase::Crashlytics::Get().Log(message);
}

void FirebaseAnalyticsManager::LogEvent(Text name, const std::optional<EventParams>& params) {
    if (!IsReady()) {
        Log::Warning(Tag::DATA, "Firebase not initialized, queued event: " + name);
        return _queuedEvents.push_back({name, params});
    }
    const EventParams given = params.value_or(EventParams());
    if (!GameData::Internal::EventRate::CheckFirebaseEvent(name, given)) {
        return Log::Info(Tag::DATA, Format("Skipped logging event {} because of log rate cap.", name));
    }
    const EventParams all = WithAttachedProperties(name, given);
    if (Log::CompareLevel(LogLevel::Info)) {
        Log::Info(Tag::DATA, "Event is logged: " + name + (params || !all.empty() ? Format(" ({})", ToJson(all)) : ""));
    }
    // A debug run stops after the log line: neither Firebase nor the listeners get the event.
    if (Initializer::IsDebug()) return;
    Firebase::Analytics::Get().LogEvent(name, Convert(all));
    // The listeners, like the rate check above, see the caller's parameters without the attached
    // ones.
    NotifyEventSent(name, given);
}

EventParams FirebaseAnalyticsManager::WithAttachedProperties(Text eventName, EventParams params) {
    for (const std::string& property : GetAttachedUserProperties(eventName)) {
        // A stored currentLevel of 12 is attached as UP_currentLevel; a property with no stored
        // value is left out.
        if (const std::string* value = StoredUserProperty(property)) params.emplace_back("UP_" + property, *value);
    }
    return params;
}

std::string FirebaseAnalyticsManager::GetServiceLog() const { return FirebaseSDK::GetServiceLog(); }

std::string FirebaseAnalyticsManager::GetAppId() const { return BrenicData::GetFirebaseAppId(); }

void FirebaseAnalyticsManager::LogAdImpressionEvent(Text platform, Text source, Text adUnitName, Text format,
                                                    std::optional<double> value, Text currency) {
    // Passes through LogEvent, so queueing and the rate apply here too; a missing value is dropped
    // by Convert.
    LogEvent(Firebase::Analytics::kEventAdImpression, EventParams{{"ad_platform", platform},
                                                                  {"ad_source", source},
                                                                  {"ad_unit_name", adUnitName},
                                                                  {"ad_format", format},
                                                                  {"value", value},
                                                                  {"currency", currency}});
}

}  // namespace Kleb::Brenic::Data
