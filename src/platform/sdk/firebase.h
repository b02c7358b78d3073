#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/future.h"
#include "engine/core/ordered_map.h"
#include "engine/time/date_time.h"
#include "platform/provider.h"

/// The SDKs for analytics, crash reports and remote configuration. All of it belongs to the main thread.
namespace Platform::Firebase {

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableOther };
ENGINE_ENUM_NAMES(DependencyStatus, Available, UnavailableDisabled, UnavailableOther)

enum class ConsentType { AdStorage, AnalyticsStorage, AdUserData, AdPersonalization };
ENGINE_ENUM_NAMES(ConsentType, AdStorage, AnalyticsStorage, AdUserData, AdPersonalization)

enum class ConsentStatus { Granted, Denied };
ENGINE_ENUM_NAMES(ConsentStatus, Granted, Denied)

struct Parameter {
    std::string name;
    std::variant<std::int64_t, double, std::string> value;
};

class Analytics : public Provided<Analytics> {
public:
    static constexpr const char* kEventAdImpression = "ad_impression";

    /// Nothing else of these SDKs may be used until this has answered Available.
    virtual Future<DependencyStatus> CheckAndFixDependencies() = 0;
    virtual Future<std::string> GetInstallationId() = 0;

    virtual void SetConsent(const std::map<ConsentType, ConsentStatus>& consent) = 0;
    /// No value clears the property.
    virtual void SetUserProperty(const std::string& name, const std::optional<std::string>& value) = 0;
    virtual void SetUserId(const std::string& id) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) = 0;
};

class Crashlytics : public Provided<Crashlytics> {
public:
    virtual void SetUserId(const std::string& id) = 0;
    virtual void SetCustomKey(const std::string& key, const std::string& value) = 0;
    virtual void Log(const std::string& message) = 0;
    virtual void LogException(const std::string& description) = 0;
};

class RemoteConfig : public Provided<RemoteConfig> {
public:
    enum class FetchStatus { Success, Failure, Pending };

    struct ConfigSettings {
        int fetchTimeoutMilliseconds = 0;
        int minimumFetchIntervalMilliseconds = 0;
    };

    struct ConfigInfo {
        FetchStatus lastFetchStatus = FetchStatus::Pending;
        std::string lastFetchFailureReason;
        /// Of the last success, in UTC.
        DateTime fetchTime = DateTime::UnixEpoch();
    };

    virtual Future<> SetConfigSettings(ConfigSettings settings) = 0;
    /// Info tells how it went.
    virtual Future<> FetchAndActivate() = 0;
    virtual ConfigInfo Info() const = 0;
    /// What was last activated, in this run or an earlier one.
    virtual const OrderedMap<std::string, std::string>& AllValues() const = 0;

    /// "" for a key that the server did not send.
    std::string GetValue(std::string_view key) const {
        const std::string* value = AllValues().Find(key);
        return value ? *value : "";
    }
};

}  // namespace Platform::Firebase
