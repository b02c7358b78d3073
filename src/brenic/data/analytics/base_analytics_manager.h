#pragma once

#include <map>
#include <unordered_set>

#include "brenic/data/analytics/event_param.h"
#include "brenic/monetization/ad_types.h"
#include "engine/core/event.h"
#include "engine/core/ordered_map.h"

namespace Kleb::Brenic {
class JsonFields;
}

namespace Kleb::Brenic::GameData::Internal {

/// How one user property behaves.
struct UserPropertyConfig {
    /// It is also set on the SDK.
    bool isProperty = false;
    /// A change is reported as an event.
    bool logChanges = false;
    /// Names or patterns of the events that carry it as a parameter.
    std::vector<std::string> targetEvents;

    void DescribeJson(JsonFields& fields);
};

/// What every analytics provider shares: the queues that wait for it to be ready, the stored user properties with
/// their configuration, and the listeners for sent events.
class BaseAnalyticsManager {
public:
    using Text = const std::string&;
    using PropertyTable = OrderedMap<std::string, std::string>;

    virtual ~BaseAnalyticsManager() = default;

    virtual void SetUserProperty(Text name, Text value) = 0;
    virtual void SetUserId(Text userId) = 0;
    virtual void SetCustomKey(Text key, Text value) = 0;
    /// Takes the exception's description, which unlike the exception can wait in a queue.
    virtual void LogException(Text exception) = 0;
    virtual void CrashlyticsLog(Text message) = 0;
    virtual void LogEvent(Text name, const std::optional<EventParams>& params) = 0;
    virtual std::string GetServiceLog() const = 0;
    virtual std::string GetAppId() const = 0;
    virtual void LogAdImpressionEvent(Text platform, Text source, Text adUnitName, Text format,
                                      std::optional<double> value, Text currency) = 0;

    void Init();
    /// Properties first and then the user id, so that the very first event carries them.
    void SubmitQueuedObjects();
    void LogUserMadeProgressEvent(int progress);

    void AddEventSentListener(Text eventName, Delegate<const EventParams&> listener);
    void RemoveEventSentListener(Text eventName, const Delegate<const EventParams&>& listener);

    /// Gives the new count.
    static int IncreaseImpressionCount(Monetization::AdType adType);
    static int GetImpressionCount(Monetization::AdType adType);

protected:
    virtual void InitInternal() = 0;

    /// The stored value of a property, when it has one.
    const std::string* StoredUserProperty(Text name) const;
    /// Each saves the table of stored properties, or marks it to be saved at the end of a replay.
    void StoreUserProperty(Text name, Text value);
    /// Says whether the property had a stored value.
    bool ForgetUserProperty(Text name);
    /// The answer for an event is kept for the whole run.
    const std::vector<std::string>& GetAttachedUserProperties(Text eventName);
    void NotifyEventSent(Text eventName, const EventParams& params) const;

    std::vector<std::pair<std::string, std::optional<EventParams>>> _queuedEvents;
    std::vector<std::pair<std::string, std::string>> _queuedUserProperties;
    std::vector<std::pair<std::string, std::string>> _queuedCustomKeys;
    std::vector<std::string> _queuedCrashlyticsLogs;
    std::vector<std::string> _queuedCrashlyticsExceptions;
    std::string _userId;
    PropertyTable _userPropertyDict;
    OrderedMap<std::string, UserPropertyConfig> _userPropertyConfigDict;

private:
    static PropertyTable GetSavedUserProperties();
    void SaveUserProperties();
    void ConfigureUserProperties();
    void RestoreUserProperties();
    /// Sets each property in turn, and then saves the stored ones once, so that a long list costs no more than its
    /// length.
    void ReplayUserProperties(std::vector<std::pair<std::string, std::string>> properties);
    void EndReplay();

    std::map<std::string, std::vector<std::string>> _userPropertyTargetEventsCache;
    std::map<std::string, Event<const EventParams&>> _eventListeners;
    bool _isReplaying = false;
    bool _isUnsaved = false;
    /// What a replay has forgotten, taken out of the stored properties at its end.
    std::unordered_set<std::string> _forgotten;
};

}  // namespace Kleb::Brenic::GameData::Internal
