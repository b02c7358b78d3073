#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "brenic/core/json/brenic_json.h"
#include "engine/core/delegate.h"

namespace Kleb::Brenic::GameData {

/// The one door to remote values. Each call resolves afresh: an admin override, else this run's fetch (where a key that
/// the server left out reads ""), else the last run's fetch, else the shipped default. No getter fails: whatever is
/// missing or unreadable gives the caller's default. A key is a text or an entry of the catalogue RC.
class RemoteConfigManager {
public:
    using Key = std::string_view;

    /// Loads the conditions, the defaults and the cache.
    static void EarlyInit();
    /// Starts the first fetch.
    static void Init();
    static void Fetch();

    /// True for "true", "on" and "1", and false for any other text.
    static bool GetBoolValue(Key key, bool defaultValue);
    static int GetIntValue(Key key, int defaultValue);
    static float GetFloatValue(Key key, float defaultValue);
    static std::string GetStringValue(Key key, const std::string& defaultValue);
    static std::optional<std::string> GetStringValue(Key key);
    /// What the application was built with, for a caller that cannot use the value in force.
    static std::optional<std::string> GetShippedValue(Key key);

    template <class T = JsonObject>
    static std::vector<T> GetJsonArray(Key key, std::vector<T> defaultValue = {}) {
        return GetJson<std::vector<T>>(key, "GetJsonArray").value_or(std::move(defaultValue));
    }
    template <class T = JsonObject>
    static OrderedMap<std::string, T> GetJsonDictionary(Key key, OrderedMap<std::string, T> defaultValue = {}) {
        return GetJson<OrderedMap<std::string, T>>(key, "GetJsonDictionary").value_or(std::move(defaultValue));
    }
    template <class T>
    static T GetJsonClass(Key key, T defaultValue) {
        return GetJsonClass<T>(key).value_or(std::move(defaultValue));
    }
    template <class T>
    static std::optional<T> GetJsonClass(Key key) {
        return GetJson<T>(key, "GetJsonClass");
    }

    /// Unset until the first fetch of this run has ended.
    static std::optional<bool> FetchStatus();
    static std::string LastSuccessfulFetchVersion();
    static std::string GetServiceLog();

    /// Called once with the outcome of the first fetch, at once when that is known.
    static void AddFetchListener(Delegate<bool> listener);
    static void RemoveFetchListener(const Delegate<bool>& listener);
    /// Called once when the first fetch succeeds, and never when its outcome is already known.
    static void AddFetchListener(Action listener);
    static void RemoveFetchListener(const Action& listener);
    /// Called after each successful refetch.
    static void AddPeriodicFetchListener(Action listener);
    static void RemovePeriodicFetchListener(const Action& listener);

private:
    template <class T>
    static std::optional<T> GetJson(Key key, std::string_view getter) {
        std::optional<T> value;
        ReadJson(key, getter,
                 [&](std::string_view text) { return (value = BrenicJson::Deserialize<T>(text)).has_value(); });
        return value;
    }
    static void ReadJson(Key key, std::string_view getter, const std::function<bool(std::string_view)>& read);
};

}  // namespace Kleb::Brenic::GameData
