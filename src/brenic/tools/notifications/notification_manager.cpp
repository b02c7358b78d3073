#include "brenic/tools/notifications/notification_manager.h"

#include "brenic/core/base_mono_manager.h"
#include "brenic/core/tracking/app_pause_tracker.h"
#include "brenic/core/tracking/session_tracker.h"
#include "brenic/data/analytics/analytics.h"
#include "brenic/tools/core_names.h"
#include "brenic/tools/stable_hash.h"

namespace Kleb::Brenic::Tools {
namespace {

using GameData::Analytics;
using Internal::BaseNotificationManager;

constexpr float kIntentMemorySeconds = 120;
// The values of the event "notification_status" before any prompt.
constexpr int kReportedAsking = 0;
constexpr int kReportedAlreadyDeclined = -2;

struct State {
    bool initialized = false;
};

BaseNotificationManager& Instance() { return ReflectionHelper::Service<BaseNotificationManager>(); }
bool CanSchedule() { return Static<State>().initialized && Instance().Enabled; }

NotificationStatus LoggedStatus() {
    const NotificationStatus status = Instance().GetPermissionStatus();
    Log::InfoSilent(Tag::NOTIFICATION, Format("Permission status: {}", status));
    return status;
}

}  // namespace

void NotificationManager::Init() {
    if (std::exchange(Static<State>().initialized, true)) return;
    Core::BaseMonoManager::AddPauseListener(&CancelAfterAppResume);
    LoggedStatus();
    Instance().Init();
}

NotificationStatus NotificationManager::GetPermissionStatus() { return Instance().GetPermissionStatus(); }

void NotificationManager::RequestPermission(Action callback, bool openSettingsIfDeclined) {
    const NotificationStatus status = LoggedStatus();
    if (status == NotificationStatus::Undetermined) {
        Analytics::LogEvent("notification_status", {{"status", kReportedAsking}});
        Core::AppPauseTracker::NotifyPause(Core::PauseReason::NotificationConsent);
        Instance().CallAuthorizationPopup(std::move(callback));
    } else if (status == NotificationStatus::Declined) {
        Analytics::LogEvent("notification_status", {{"status", kReportedAlreadyDeclined}});
        if (openSettingsIfDeclined) Instance().OpenSettings();
    }
}

void NotificationManager::AddPermissionListener(Delegate<NotificationStatus> listener) {
    Instance().OnNotificationStatusChanged += std::move(listener);
}

void NotificationManager::RemovePermissionListener(const Delegate<NotificationStatus>& listener) {
    Instance().OnNotificationStatusChanged -= listener;
}

int NotificationManager::CreateSingleNotification(Text title, Text text, DateTime fireTime, Text reason,
                                                  const Bitmap* bigPicture) {
    if (!CanSchedule() || DateTime::Now() > fireTime) return 0;
    const int id = StableHash(title + text + fireTime.ToText());
    Instance().SendSingleNotification({id, title, text, reason, bigPicture}, fireTime);
    return id;
}

int NotificationManager::CreateRepeatingNotification(Text title, Text text, int repeatInterval, int deltaMinutes,
                                                     Text reason, const Bitmap* bigPicture) {
    if (!CanSchedule() || repeatInterval <= 0) return 0;
    const int id = StableHash(title + text);
    Instance().SendRepeatingNotification({id, title, text, reason, bigPicture}, repeatInterval, deltaMinutes,
                                         Core::SessionTracker::GetTotalAvgSessionStartMinute());
    Log::Info(BaseNotificationManager::kLogTag,
              Format("Repeating notification is set (p{}): {}", repeatInterval, text));
    return id;
}

void NotificationManager::CancelNotification(int uniqueId) { Instance().Cancel(uniqueId); }

void NotificationManager::AddIntentListener(Text intent, Action callback, bool overrideExisting) {
    if (Instance().SucceededIntentSet.contains(intent)) SafeInvoke(callback);
    Event<>& callbacks = Instance().IntentCallbackDictionary[intent];
    if (overrideExisting) callbacks.Clear();
    callbacks += std::move(callback);
}

void NotificationManager::RemoveIntentListener(Text intent, const Action& callback) {
    auto& callbacks = Instance().IntentCallbackDictionary;
    callbacks[intent] -= callback;
    if (callbacks[intent].IsEmpty()) callbacks.erase(intent);
}

void NotificationManager::OnNotificationReceived(Text intent) {
    Analytics::LogEvent("notification_succeeded", {{"intent", intent}});
    Log::Info(BaseNotificationManager::kLogTag, "User responded to notification: " + intent);
    const auto& callbacks = Instance().IntentCallbackDictionary;
    if (const auto found = callbacks.find(intent); found != callbacks.end()) SafeInvoke(found->second);
    Instance().SucceededIntentSet.insert(intent);
    CoroutineManager::InvokeAfterSecondsRealtime([intent] { Instance().SucceededIntentSet.erase(intent); },
                                                 kIntentMemorySeconds);
}

void NotificationManager::CancelAfterAppResume(bool pauseStatus) {
    if (pauseStatus || !Instance().Enabled) return;
    Instance().CancelDisplayed();
    Instance().RemoveBigPictures();
}

}  // namespace Kleb::Brenic::Tools
