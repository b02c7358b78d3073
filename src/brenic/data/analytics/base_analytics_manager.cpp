/*
 * Keeps the part of analytics that does not depend on an SDK: user properties saved between runs,
 * calls waiting for the SDK, progress events, listeners for sent events and ad impression counts.
 * Init loads the property configuration and replays the saved properties through the provider's
 * own SetUserProperty, which may queue them. Once the SDK is ready, SubmitQueuedObjects plays the
 * queues back through the same virtual methods. While properties are replayed, saving and erasing
 * are put off until EndReplay.
 */
#include "brenic/data/analytics/base_analytics_manager.h"

#include <algorithm>

#include "brenic/core/config/brenic_data.h"
#include "brenic/core/user_data.h"
#include "brenic/data/analytics/event_rate.h"
#include "brenic/data/attribution/apps_flyer.h"
#include "brenic/data/remote_config/rc.h"
#include "brenic/data/social/facebook_sdk.h"
#include "brenic/tools/cloud/user_identification.h"
#include "engine/storage/prefs.h"

namespace Kleb::Brenic::GameData::Internal {
namespace {

constexpr std::string_view kUserPropertiesKey = "BRX.UserProperties";

// One counter for each ad type, so the counts do not mix.
std::string ImpressionKey(Monetization::AdType adType) { return "BRX.ImpressionCount." + EnumName(adType); }

}  // namespace

void UserPropertyConfig::DescribeJson(JsonFields& fields) {
    fields("isProperty", isProperty);
    fields("logChanges", logChanges);
    fields("targetEvents", targetEvents);
}

// InitInternal comes last, so a provider that starts its SDK there already has the configuration,
// the restored properties and the listeners in place. The configuration is read here at once and
// again after each fetch.
void BaseAnalyticsManager::Init() {
    ConfigureUserProperties();
    RemoteConfigManager::AddFetchListener(Action([this] { ConfigureUserProperties(); }));
    RestoreUserProperties();
    Tools::UserIdentification::AddUserIDListener([this](const std::string& id, bool /*isVerified*/) { SetUserId(id); });
    UserData::AddProgressListener({this, &BaseAnalyticsManager::LogUserMadeProgressEvent});
    InitInternal();
}

void BaseAnalyticsManager::ConfigureUserProperties() {
    _userPropertyConfigDict = RC::BRX_user_property_configs.GetJsonDictionary<UserPropertyConfig>();
}

void BaseAnalyticsManager::RestoreUserProperties() {
    // Known from the start, so that setting a property to what it was is no change.
    _userPropertyDict = GetSavedUserProperties();
    // What this run has already reported is newer than what was saved.
    std::unordered_set<std::string> fresh;
    // With a provider that still queues, a saved value would be queued behind the fresh one and
    // win when the queue is played. If level 7 was saved and level 8 is already queued, only 8 may
    // remain.
    for (const auto& [name, value] : _queuedUserProperties) fresh.insert(name);
    std::vector<std::pair<std::string, std::string>> saved;
    for (const auto& [name, value] : _userPropertyDict) {
        if (!fresh.contains(name)) saved.emplace_back(name, value);
    }
    ReplayUserProperties(std::move(saved));
}

void BaseAnalyticsManager::ReplayUserProperties(std::vector<std::pair<std::string, std::string>> properties) {
    _isReplaying = true;
    try {
        for (const auto& [name, value] : properties) SetUserProperty(name, value);
    } catch (...) {
        // The replay must end on a failure too, or later changes would only be marked and never
        // written.
        EndReplay();
        throw;
    }
    EndReplay();
}

void BaseAnalyticsManager::EndReplay() {
    // Cleared first, because SaveUserProperties writes nothing while it is set.
    _isReplaying = false;
    if (!_forgotten.empty()) {
        _userPropertyDict.erase_if(
            [this](const PropertyTable::Entry& entry) { return _forgotten.contains(entry.first); });
        _forgotten.clear();
    }
    if (std::exchange(_isUnsaved, false)) SaveUserProperties();
}

// A property forgotten during a replay is still in the table until EndReplay, so _forgotten has to
// be asked first.
const std::string* BaseAnalyticsManager::StoredUserProperty(Text name) const {
    return _forgotten.contains(name) ? nullptr : _userPropertyDict.Find(name);
}

void BaseAnalyticsManager::StoreUserProperty(Text name, Text value) {
    // Erased at once, so that a property forgotten and set again goes to the end as it would outside a replay.
    if (_forgotten.erase(name) > 0) _userPropertyDict.erase(name);
    _userPropertyDict[name] = value;
    SaveUserProperties();
}

bool BaseAnalyticsManager::ForgetUserProperty(Text name) {
    if (!StoredUserProperty(name)) return false;
    // Only noted during a replay; EndReplay then removes all such names in one pass over the
    // table.
    if (_isReplaying) {
        _forgotten.insert(name);
    } else {
        _userPropertyDict.erase(name);
    }
    SaveUserProperties();
    return true;
}

BaseAnalyticsManager::PropertyTable BaseAnalyticsManager::GetSavedUserProperties() {
    try {
        return BrenicJson::Deserialize<PropertyTable>(Prefs::GetString(kUserPropertiesKey)).value_or(PropertyTable());
    } catch (const JsonError&) {
        // Throwing would keep analytics, and with it remote configuration, from ever starting again.
        return {};
    }
}

void BaseAnalyticsManager::SaveUserProperties() {
    _isUnsaved = _isReplaying;
    if (!_isReplaying) Prefs::SetString(kUserPropertiesKey, BrenicJson::Serialize(_userPropertyDict));
}

const std::vector<std::string>& BaseAnalyticsManager::GetAttachedUserProperties(Text eventName) {
    // try_emplace adds an empty list before the search, so an event that no property targets is
    // also searched for only once.
    const auto [entry, isNew] = _userPropertyTargetEventsCache.try_emplace(eventName);
    if (!isNew) return entry->second;
    for (const auto& [name, config] : _userPropertyConfigDict) {
        for (const std::string& target : config.targetEvents) {
            if (target == eventName || EventRate::CheckMatch(eventName, target)) entry->second.push_back(name);
        }
    }
    return entry->second;
}

void BaseAnalyticsManager::SubmitQueuedObjects() {
    // Each queue is emptied before it is played, so anything queued meanwhile goes into a new list
    // and does not disturb the loop.
    ReplayUserProperties(std::exchange(_queuedUserProperties, {}));
    if (!_userId.empty()) SetUserId(_userId);
    for (const auto& [name, params] : std::exchange(_queuedEvents, {})) LogEvent(name, params);
    for (const auto& [key, value] : std::exchange(_queuedCustomKeys, {})) SetCustomKey(key, value);
    for (const auto& message : std::exchange(_queuedCrashlyticsLogs, {})) CrashlyticsLog(message);
    for (const auto& exception : std::exchange(_queuedCrashlyticsExceptions, {})) LogException(exception);
}

void BaseAnalyticsManager::LogUserMadeProgressEvent(int progress) {
    const BrenicData& data = BrenicData::Instance();
    const std::string reached = Format("level_reached_{}", progress);
    if (std::ranges::count(data.AppsflyerProgressEventLevels, progress)) AppsFlyer::LogEvent(reached);
    if (std::ranges::count(data.FirebaseProgressEventLevels, progress)) LogEvent(reached, std::nullopt);
    // A step of 5 reports level_recurred_5 at progress 5, 10 and 15, with the level as a
    // parameter. Zero or negative steps are passed over, which also keeps the remainder from
    // dividing by zero.
    for (const int step : data.FirebaseRecurringProgressEventLevels) {
        if (step > 0 && progress % step == 0)
            LogEvent(Format("level_recurred_{}", step), EventParams{{"level", progress}});
    }
    if (std::ranges::count(data.FacebookProgressEventLevels, progress)) FacebookSDK::LogEvent(reached);
    SetUserProperty("currentLevel", ToText(progress));
}

void BaseAnalyticsManager::AddEventSentListener(Text eventName, Delegate<const EventParams&> listener) {
    _eventListeners[eventName] += std::move(listener);
}

void BaseAnalyticsManager::RemoveEventSentListener(Text eventName, const Delegate<const EventParams&>& listener) {
    // For an unknown event the index adds an empty entry, which the next line takes out again.
    _eventListeners[eventName] -= listener;
    if (_eventListeners[eventName].IsEmpty()) _eventListeners.erase(eventName);
}

void BaseAnalyticsManager::NotifyEventSent(Text eventName, const EventParams& params) const {
    if (const auto entry = _eventListeners.find(eventName); entry != _eventListeners.end()) entry->second(params);
}

int BaseAnalyticsManager::IncreaseImpressionCount(Monetization::AdType adType) {
    const int count = GetImpressionCount(adType) + 1;
    Prefs::SetInt(ImpressionKey(adType), count);
    return count;
}

int BaseAnalyticsManager::GetImpressionCount(Monetization::AdType adType) {
    return Prefs::GetInt(ImpressionKey(adType));
}

}  // namespace Kleb::Brenic::GameData::Internal
