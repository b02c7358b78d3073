/*
 * Finds the value for a key and looks after the cache and listeners around a fetch. GetValue asks
 * the admin panel's changes first, then the SDK after a successful fetch, else the values of an
 * earlier run, and last the shipped defaults. Those tables answer only once their Load methods
 * have run. The provider sets FetchStatus, which both steers GetValue and releases WaitForFetch.
 */
#include "brenic/data/remote_config/base_remote_config_manager.h"

#include "brenic/admin/panels/remote_config_panel.h"
#include "brenic/core/json/brenic_json.h"
#include "brenic/core/listener_control_extensions.h"
#include "brenic/core/log.h"
#include "brenic/data/provider_choice.h"
#include "brenic/data/remote_config/firebase_remote_config_manager.h"
#include "brenic/data/remote_config/remote_config_manager_placeholder.h"
#include "engine/assets/resources.h"
#include "engine/storage/prefs.h"
#include "platform/sdk/firebase.h"

namespace Kleb::Brenic::GameData::Internal {
namespace {

constexpr std::string_view kDefaultsResource = "BrenicRemoteDefaults.txt";
constexpr std::string_view kConditionsResource = "BrenicRemoteConfigConditions.json";
constexpr std::string_view kLastFetchedKey = "BRX.RemoteConfig.LastFetched";

}  // namespace

BaseRemoteConfigManager& BaseRemoteConfigManager::Instance() {
    return ChooseProvider<BaseRemoteConfigManager, Platform::Firebase::RemoteConfig, Data::FirebaseRemoteConfigManager,
                          Data::RemoteConfigManagerPlaceholder>();
}

void BaseRemoteConfigManager::LoadConditions() {
    // The file is optional. Without it no condition is known, and conditional defaults fall back
    // to their defaultValue.
    if (!Resources::Exists(kConditionsResource)) return;
    for (const JsonObject& entry : BrenicJson::Deserialize(Resources::LoadText(kConditionsResource)).ArrayValue()) {
        const std::string name = entry.Member("name").StringValue();
        _conditions[name] = Condition(name, entry.Member("expression").StringValue());
    }
}

void BaseRemoteConfigManager::LoadDefaults() { _defaults = DeserializeValues(Resources::LoadText(kDefaultsResource)); }

void BaseRemoteConfigManager::LoadLastFetchedValues() {
    _lastFetched = DeserializeValues(Prefs::GetSharedString(kLastFetchedKey));
}

std::optional<std::string> BaseRemoteConfigManager::GetValue(std::string_view key) const {
    if (const std::string* overridden = Admin::RemoteConfigPanel::ModifiedParametersDict().Find(key))
        return *overridden;
    try {
        // Holds only after a success: an unset status and a failed fetch both go on to the cached
        // values.
        if (FetchStatus == true) return GetValueInternal(key);
        if (const std::string* cached = _lastFetched.Find(key)) return *cached;
        Log::Warning(Tag::DATA, Format("Couldn't find specified key, returning default value for : {}", key));
        return GetDefaultValue(key);
    } catch (const std::exception&) {
        Log::Warning(Tag::DATA, Format("Firebase failed to initialize, returning default value for: {}", key));
    }
    try {
        // Has its own guard, because the lookup that threw above may have been this same one.
        return GetDefaultValue(key);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<std::string> BaseRemoteConfigManager::GetDefaultValue(std::string_view key) const {
    const std::string* raw = _defaults.Find(key);
    return raw ? std::optional(GetConditionalValue(*raw)) : std::nullopt;
}

std::string BaseRemoteConfigManager::GetConditionalValue(const std::string& rawText) const {
    JsonObject json;
    try {
        json = BrenicJson::Deserialize(rawText);
    } catch (const JsonError&) {
        // Plain text such as hello is a valid default and is returned as it stands.
        return rawText;
    }
    if (!json.DictValue().contains("defaultValue")) return rawText;
    // The first condition that is met wins. With defaultValue "10" and "25" under the condition
    // us_new, the result is "25" while us_new is met and "10" otherwise. A name that is not among
    // the loaded conditions is passed over.
    for (const auto& [name, choice] : json.Member("conditionalValues").DictValue()) {
        const auto condition = _conditions.find(name);
        if (condition != _conditions.end() && condition->second.IsConditionMet())
            return choice.Member("value").StringValue();
    }
    return json.Member("defaultValue").Member("value").StringValue();
}

void BaseRemoteConfigManager::InvokeCallbacks() {
    // Both WaitForFetch and the provider's time-out come here, and whichever is first takes the
    // waiting listeners. A time-out without a result is reported as false.
    const bool succeeded = FetchStatus == true;
    // Taken out first, so that a listener that signs up again after a time-out still hears of the result.
    const Event<> onSucceeded = std::exchange(OnFetchSucceeded, {});
    const Event<bool> onCompleted = std::exchange(OnFetchCompleted, {});
    if (succeeded) SafeInvoke(onSucceeded);
    SafeInvoke(onCompleted, succeeded);
}

void BaseRemoteConfigManager::InvokePeriodicFetchCallbacks() {
    // These listeners are not taken out, so they hear of later fetches too.
    if (FetchStatus == true) SafeInvoke(OnPeriodicFetchSucceeded);
}

Sequence BaseRemoteConfigManager::WaitForFetch() {
    co_await NextFrame();
    co_await WaitUntil([this] { return FetchStatus.has_value(); });
    // The cache is written before the listeners run, so their work cannot delay or prevent it.
    SaveLastFetchedValues();
    InvokeCallbacks();
}

void BaseRemoteConfigManager::SaveLastFetchedValues() const {
    const std::string text = SerializeLastFetchedValues();
    // An SDK that has nothing after a failure must not cost the values of an earlier run.
    if (!text.empty() || FetchStatus == true) Prefs::SetString(kLastFetchedKey, text);
}

}  // namespace Kleb::Brenic::GameData::Internal
