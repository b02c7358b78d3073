/*
 * Forwards the static calls to the one provider instance and turns its text into the type the
 * caller asked for. The typed getters all go through GetStringValue, so they share the provider's
 * choice of source and differ only in parsing and fallback. Listeners are kept in the provider's
 * events; whether a first-fetch listener is stored, called at once or ignored depends on whether
 * FetchStatus is already set.
 */
#include "brenic/data/remote_config/remote_config_manager.h"

#include "brenic/core/listener_control_extensions.h"
#include "brenic/data/analytics/analytics.h"
#include "brenic/data/remote_config/base_remote_config_manager.h"
#include "engine/storage/prefs.h"

namespace Kleb::Brenic::GameData {
namespace {

using Internal::BaseRemoteConfigManager;

BaseRemoteConfigManager& Provider() { return BaseRemoteConfigManager::Instance(); }

}  // namespace

void RemoteConfigManager::EarlyInit() {
    Provider().LoadConditions();
    Provider().LoadDefaults();
    Provider().LoadLastFetchedValues();
}

void RemoteConfigManager::Init() { Provider().Init(); }
void RemoteConfigManager::Fetch() { Provider().Fetch(); }

std::optional<std::string> RemoteConfigManager::GetStringValue(Key key) { return Provider().GetValue(key); }

std::optional<std::string> RemoteConfigManager::GetShippedValue(Key key) { return Provider().GetDefaultValue(key); }

std::string RemoteConfigManager::GetStringValue(Key key, const std::string& defaultValue) {
    return GetStringValue(key).value_or(defaultValue);
}

// The default serves only when there is no text at all: an empty or unknown text gives false even
// where defaultValue is true. Trimming and lower-casing come first, so " TRUE " is read as "true".
bool RemoteConfigManager::GetBoolValue(Key key, bool defaultValue) {
    const auto text = GetStringValue(key);
    return text ? JsonObject(ToLower(Trim(*text))).BoolValue() : defaultValue;
}

// A missing key becomes "" and so takes the same way to the default as a text that does not parse.
int RemoteConfigManager::GetIntValue(Key key, int defaultValue) {
    return ParseInt(GetStringValue(key, "")).value_or(defaultValue);
}

float RemoteConfigManager::GetFloatValue(Key key, float defaultValue) {
    return static_cast<float>(ParseNumberText(GetStringValue(key, "")).value_or(defaultValue));
}

// Hands the text to read, which fills the optional in GetJson and returns whether it got a value.
// A missing text skips the call and is not logged, a text that parses to nothing is logged, and an
// exception is swallowed without a log; each time the optional stays empty.
void RemoteConfigManager::ReadJson(Key key, std::string_view getter,
                                   const std::function<bool(std::string_view)>& read) {
    const auto text = GetStringValue(key);
    try {
        if (text && !read(*text))
            Analytics::CrashlyticsLog(Format("<{}> Deserialized value is null: {}: {}", getter, key, *text));
    } catch (const std::exception&) {
        // The caller goes on with its default.
    }
}

std::optional<bool> RemoteConfigManager::FetchStatus() { return Provider().FetchStatus; }

std::string RemoteConfigManager::LastSuccessfulFetchVersion() {
    return Prefs::GetString(BaseRemoteConfigManager::kLastSuccessfulVersionKey);
}

std::string RemoteConfigManager::GetServiceLog() {
    return Format("fetch status: {}\nlast successful fetch version: {}", FetchStatus() ? ToText(*FetchStatus()) : "",
                  LastSuccessfulFetchVersion());
}

// A known outcome is passed on at once and the listener is not stored; otherwise it waits in the
// provider's event.
void RemoteConfigManager::AddFetchListener(Delegate<bool> listener) {
    if (const auto status = FetchStatus()) return SafeInvoke(listener, *status);
    Provider().OnFetchCompleted += std::move(listener);
}

void RemoteConfigManager::RemoveFetchListener(const Delegate<bool>& listener) {
    if (!FetchStatus()) Provider().OnFetchCompleted -= listener;
}

// A listener that comes after the outcome is dropped without a call, even if the fetch succeeded,
// so a late caller has to look at FetchStatus itself.
void RemoteConfigManager::AddFetchListener(Action listener) {
    if (!FetchStatus()) Provider().OnFetchSucceeded += std::move(listener);
}

void RemoteConfigManager::RemoveFetchListener(const Action& listener) {
    if (!FetchStatus()) Provider().OnFetchSucceeded -= listener;
}

// FetchStatus is not checked, since refetches come after the first outcome is known.
void RemoteConfigManager::AddPeriodicFetchListener(Action listener) {
    Provider().OnPeriodicFetchSucceeded += std::move(listener);
}

void RemoteConfigManager::RemovePeriodicFetchListener(const Action& listener) {
    Provider().OnPeriodicFetchSucceeded -= listener;
}

}  // namespace Kleb::Brenic::GameData
