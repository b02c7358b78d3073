#pragma once

#include <optional>
#include <string>
#include <vector>

#include "brenic/core/json/json_object.h"
#include "brenic/core/localization/language.h"
#include "brenic/data/analytics/event_param.h"
#include "brenic/monetization/ad_types.h"
#include "plix/notification/notification_type.h"
#include "plix/services/hub_event.h"
#include "plix/services/log/logger.h"
#include "plix/services/sdk/analytics_names.h"

namespace Engine {
class DateTime;
}

namespace Kleb::Brenic::Tools {
enum class NotificationStatus;
}

namespace Plix {

using Kleb::Brenic::Core::Language;
using Kleb::Brenic::GameData::EventParams;
using Kleb::Brenic::Monetization::AdAttemptResult;
using Kleb::Brenic::Monetization::RewardedAttemptResult;
using RewardedCallback = Delegate<RewardedAttemptResult>;

}  // namespace Plix

/// The game's one door to the framework. Most of it only forwards.
namespace Plix::SDKManager {

/// Events that are handed to the framework as callbacks, with the listeners that they have at that moment.
namespace Actions {
inline constexpr HubEvent<AdAttemptResult> OnInterstitialCallback;
/// In the editor, rewarded answers come here instead of to the caller.
inline constexpr HubEvent<RewardedAttemptResult> OnRewardedCallback;
inline constexpr HubEvent<bool> OnRateRequested;
inline constexpr HubEvent<> OnNotificationRequest;
inline constexpr HubEvent<> OnRemoteConfigFetched;
}  // namespace Actions

/// Whether the device reports a network. InternetChecker knows whether that leads anywhere.
namespace Internet {
bool IsConnected();
void AddPersistentListener(Delegate<bool> listener);
void RemovePersistentListener(const Delegate<bool>& listener);
}  // namespace Internet

namespace Advertisement::Banner {
void Show();
void Hide();
}  // namespace Advertisement::Banner

namespace Advertisement::Interstitial {
void Show(const std::string& tag);
int GetInterstitialShowCount();
}  // namespace Advertisement::Interstitial

namespace Advertisement::Rewarded {
/// Blocks all input until the answer. After 5 s of game time without one it answers Aborted itself; the real answer
/// may still follow.
void Show(const std::string& tag, RewardedCallback callback);
bool IsReady();
void AddPersistentRewardedAdLoadListener(Delegate<float> listener);
void RemovePersistentRewardedAdLoadListener(const Delegate<float>& listener);
}  // namespace Advertisement::Rewarded

namespace Advertisement::Privacy {
std::string GetCountryCode();
}

namespace UserData {
void SetProgress(int level);
void SetNoAds();
bool HasNoAds();
/// The system's setting, not the game's.
bool DarkMode();
}  // namespace UserData

/// The player's progress in the cloud.
namespace CloudSave {
/// Whether what another phone of the player took further can be taken in now. Until it can, that waits.
void AllowTakeover(bool allowed);
/// Hears of the keys that a read of the cloud changed here, with their new values.
void AddPersistentListener(Delegate<const std::optional<Kleb::Brenic::JsonMap>&> listener);
void RemovePersistentListener(const Delegate<const std::optional<Kleb::Brenic::JsonMap>&>& listener);
}  // namespace CloudSave

namespace Store {
void RateRequest();
}

namespace Notification {
/// Gives the id, or 0 when nothing was scheduled.
int CreateSingleNotification(const std::string& title, const std::string& text, DateTime fireTime,
                             const std::string& reason);
void CancelNotification(int id);
NotificationStatus GetPermissionStatus();
Kleb::Brenic::Tools::NotificationStatus GetPermissionStatusBrenic();
void RequestPermission();
}  // namespace Notification

namespace FirebaseSDK::RemoteConfig {
/// Whether this run's fetch has succeeded.
bool FetchStatus();
int GetIntValue(std::string_view key, int defaultValue = 0);
float GetFloatValue(std::string_view key, float defaultValue = 0);
bool GetBoolValue(std::string_view key, bool defaultValue = false);
std::string GetStringOrJsonValue(std::string_view key, const std::string& defaultValue = "");
}  // namespace FirebaseSDK::RemoteConfig

/// Each event is sent, copied into the log, and checked against the provider's limits.
namespace FirebaseSDK::Analytics {
void SetUserProperty(UserPropertyName name, const std::string& value);
void LogEvent(EventName name, const EventParams& parameters);
void LogLevelStartEvent(const std::string& mode, int level, const EventParams& parameters);
void LogLevelEndEvent(const std::string& mode, int level, bool success, float duration, const EventParams& parameters);
void LogGameCurrencyChangeEvent(const std::string& screen, const std::string& currency, int difference, int finalValue,
                                const std::string& reason);
void LogEventForMobile(const std::string& name, const EventParams& parameters);
void CheckEventQuality(const std::string& name, const EventParams& parameters);
}  // namespace FirebaseSDK::Analytics

namespace FirebaseSDK::Crashlytics {
void LogException(const std::exception& exception, LogTopic topic, const std::string& message);
void SetCustomKey(CrashlyticsCustomKey key, const std::string& value);
}  // namespace FirebaseSDK::Crashlytics

namespace Localization {
std::string GetText(std::string_view key);
std::string GetText(std::string_view key, Language language);
Language GetLanguage();
void SetLanguage(Language language);
std::vector<Language> GetAvailableLanguages();
std::string GetLanguageNameInOwnAlphabet(Language language);
}  // namespace Localization

}  // namespace Plix::SDKManager
