/*
 * Forwards the game's calls to the framework's connection, user data, cloud, notification, remote
 * config and localization services, and keeps no state of its own. A few functions do more than
 * forward: they hand over hub events as callbacks, translate the framework's permission status
 * into the game's enum, or turn a missing fetch result into a plain false.
 */
#include "plix/services/sdk/sdk_manager.h"

#include "brenic/core/localization/localization.h"
#include "brenic/core/tracking/connection_listener.h"
#include "brenic/core/user_data.h"
#include "brenic/data/remote_config/remote_config_manager.h"
#include "brenic/tools/cloud/user_data_synchronizer.h"
#include "brenic/tools/device/native_data.h"
#include "brenic/tools/native/in_app_rating.h"
#include "brenic/tools/notifications/notification_manager.h"

namespace Plix::SDKManager {

namespace Core = Kleb::Brenic::Core;
namespace Tools = Kleb::Brenic::Tools;

namespace Internet {
bool IsConnected() { return Core::ConnectionListener::Reachable(); }
// Remove with a delegate that equals the one added here, as the removal is given a delegate and no
// handle.
void AddPersistentListener(Delegate<bool> listener) { Core::ConnectionListener::AddPersistentListener(listener); }
void RemovePersistentListener(const Delegate<bool>& listener) {
    Core::ConnectionListener::RemovePersistentListener(listener);
}
}  // namespace Internet

namespace UserData {
void SetProgress(int level) { Core::UserData::SetProgress(level); }
void SetNoAds() { Core::UserData::SetNoAds(); }
bool HasNoAds() { return Core::UserData::HasNoAds(); }
bool DarkMode() { return Tools::NativeData::IsDarkModeOn(); }
}  // namespace UserData

namespace CloudSave {
void AllowTakeover(bool allowed) { Tools::UserDataSynchronizer::AllowTakeover(allowed); }
void AddPersistentListener(Delegate<const std::optional<Kleb::Brenic::JsonMap>&> listener) {
    Tools::UserDataSynchronizer::AddPersistentChangeListener(std::move(listener));
}
void RemovePersistentListener(const Delegate<const std::optional<Kleb::Brenic::JsonMap>&>& listener) {
    Tools::UserDataSynchronizer::RemovePersistentChangeListener(listener);
}
}  // namespace CloudSave

// The callback carries the listeners of this moment, so whoever wants the answer must be listening
// before the call.
void Store::RateRequest() { Tools::InAppRating::Request(Actions::OnRateRequested.HandOver()); }

namespace Notification {
using Tools::NotificationManager;

// Keep the returned id if the notification may have to be withdrawn, since CancelNotification
// takes nothing else.
int CreateSingleNotification(const std::string& title, const std::string& text, DateTime fireTime,
                             const std::string& reason) {
    return NotificationManager::CreateSingleNotification(title, text, fireTime, reason);
}

void CancelNotification(int id) { NotificationManager::CancelNotification(id); }

// Folds the framework's status into the game's three values. Whatever is neither Declined nor
// Accepted becomes Undetermined, so a value added to the framework's enum would land there as
// well.
NotificationStatus GetPermissionStatus() {
    const Tools::NotificationStatus status = GetPermissionStatusBrenic();
    if (status == Tools::NotificationStatus::Declined) return NotificationStatus::Declined;
    return status == Tools::NotificationStatus::Accepted ? NotificationStatus::Accepted
                                                         : NotificationStatus::Undetermined;
}

// The framework's own value, for callers that need it before the folding above.
Tools::NotificationStatus GetPermissionStatusBrenic() { return NotificationManager::GetPermissionStatus(); }

// As with RateRequest, listeners that join after this call are not part of the callback.
void RequestPermission() { NotificationManager::RequestPermission(Actions::OnNotificationRequest.HandOver(), false); }
}  // namespace Notification

namespace FirebaseSDK::RemoteConfig {
using Remote = Kleb::Brenic::GameData::RemoteConfigManager;

// The framework's result is optional: no result yet and a failed fetch both read as false here, so
// false does not prove a failure.
bool FetchStatus() { return Remote::FetchStatus().value_or(false); }
int GetIntValue(std::string_view key, int defaultValue) { return Remote::GetIntValue(key, defaultValue); }
float GetFloatValue(std::string_view key, float defaultValue) { return Remote::GetFloatValue(key, defaultValue); }
bool GetBoolValue(std::string_view key, bool defaultValue) { return Remote::GetBoolValue(key, defaultValue); }
// JSON comes back as plain text; parsing it is up to the caller.
std::string GetStringOrJsonValue(std::string_view key, const std::string& defaultValue) {
    return Remote::GetStringValue(key, defaultValue);
}
}  // namespace FirebaseSDK::RemoteConfig

namespace Localization {
std::string GetText(std::string_view key) { return Core::Localization::GetText(key); }
std::string GetText(std::string_view key, Language language) { return Core::Localization::GetText(key, language); }
Language GetLanguage() { return Core::Localization::GetLanguage(); }
void SetLanguage(Language language) { Core::Localization::SetLanguage(language); }
std::vector<Language> GetAvailableLanguages() { return Core::Localization::GetAvailableLanguages(); }
// Looks the key up in the given language, not the current one, so a language menu can show each
// entry in its own script.
std::string GetLanguageNameInOwnAlphabet(Language language) { return GetText("LanguageName", language); }
}  // namespace Localization

}  // namespace Plix::SDKManager
