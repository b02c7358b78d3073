#pragma once

#include <map>

#include "brenic/data/remote_config/condition.h"
#include "brenic/data/remote_config/value_table.h"
#include "engine/core/event.h"
#include "engine/time/sequence.h"

namespace Kleb::Brenic::GameData::Internal {

/// What every provider of remote configuration shares: the order in which the sources of a value are asked, the
/// shipped defaults with their conditions, the cache, and the listeners.
class BaseRemoteConfigManager {
public:
    static constexpr float TIMEOUT_DURATION_SEC = 60;
    static constexpr std::string_view FETCH_PERIOD_KEY = "BRX_rc_fetch_interval";
    static constexpr std::string_view kLastSuccessfulVersionKey = "BRX.LastSuccessfulFetchVersion";

    /// Unset until the first result of this run.
    std::optional<bool> FetchStatus;
    Event<bool> OnFetchCompleted;
    Event<> OnFetchSucceeded;
    Event<> OnPeriodicFetchSucceeded;

    static BaseRemoteConfigManager& Instance();
    virtual ~BaseRemoteConfigManager() = default;

    virtual void Init() = 0;
    virtual void Fetch() = 0;

    void LoadConditions();
    void LoadDefaults();
    void LoadLastFetchedValues();

    std::optional<std::string> GetValue(std::string_view key) const;
    /// The shipped value, with its conditions applied.
    std::optional<std::string> GetDefaultValue(std::string_view key) const;
    /// Picks from {"defaultValue": {"value": ...}, "conditionalValues": {NAME: {"value": ...}}}; any other text stays.
    std::string GetConditionalValue(const std::string& rawText) const;
    const ValueTable& Defaults() const { return _defaults; }

    /// Serves the listeners of the first fetch, and forgets them.
    void InvokeCallbacks();
    void InvokePeriodicFetchCallbacks();

protected:
    virtual std::string GetValueInternal(std::string_view key) const = 0;
    virtual std::string SerializeLastFetchedValues() const = 0;
    virtual void PeriodicFetch(bool paused) = 0;

    /// Writes the cache and serves the listeners once there is a result.
    Sequence WaitForFetch();

    ValueTable _lastFetched;

private:
    void SaveLastFetchedValues() const;

    ValueTable _defaults;
    std::map<std::string, Condition> _conditions;
};

}  // namespace Kleb::Brenic::GameData::Internal
