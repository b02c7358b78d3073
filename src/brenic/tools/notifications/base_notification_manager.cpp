/*
 * Holds the bookkeeping that the platforms share for notifications: which ids are set, which
 * picture files are in use and what follows a permission request. The public sends consult
 * NotificationSet, hand the work to the platform's Internal methods and then record the id.
 * Neither send looks at Enabled, so that is left to the caller.
 */
#include "brenic/tools/notifications/base_notification_manager.h"

#include "brenic/core/tracking/app_pause_tracker.h"
#include "brenic/data/analytics/analytics.h"
#include "brenic/data/remote_config/remote_config_manager.h"
#include "brenic/tools/core_names.h"
#include "engine/runtime/application.h"
#include "engine/storage/files.h"

namespace Kleb::Brenic::Tools::Internal {
namespace {

constexpr const char* kBigPicturePrefix = "n_img_";

bool IsRemotelyEnabled() {
    const JsonMap config = GameData::RemoteConfigManager::GetJsonDictionary<JsonObject>(
        "BRX_notification", {{"enabled", 1}, {"delta_time", -5}, {"repeat_interval", 1}});
    const JsonObject* enabled = config.Find("enabled");
    // A configuration without "enabled" counts as switched on.
    return !enabled || enabled->BoolValue();
}

std::string BigPicturePath(int index) {
    return Format("{}/{}{}.png", Paths::Get().persistentData, kBigPicturePrefix, index);
}

}  // namespace

BaseNotificationManager::BaseNotificationManager() : Enabled(IsRemotelyEnabled()) {}

void BaseNotificationManager::Cancel(int uniqueId) {
    // Only an id that was in the set is logged. The sends rely on this erasure, so an override
    // should keep it.
    if (NotificationSet.erase(uniqueId))
        Log::Info(kLogTag, Format("Cancelled notification with unique id: {}", uniqueId));
}

void BaseNotificationManager::SendSingleNotification(const Content& content, DateTime fireTime) {
    // The first one wins: a second send with the same id is dropped, even with another time, until
    // the id is cancelled.
    if (NotificationSet.contains(content.uniqueId)) {
        return Log::Info(kLogTag, Format("Single notification has already been set ({}): {}", fireTime, content.text));
    }
    SendSingleNotificationInternal(content, fireTime);
    Log::Info(kLogTag, Format("Single notification is set ({}): {}", fireTime, content.text));
    NotificationSet.insert(content.uniqueId);
}

void BaseNotificationManager::SendRepeatingNotification(const Content& content, int repeatInterval, int deltaMinutes,
                                                        int avgSessionStartMinute) {
    // Here the newest wins, unlike for single notifications: the old one is cancelled first and
    // then replaced.
    if (NotificationSet.contains(content.uniqueId)) Cancel(content.uniqueId);
    SendRepeatingNotificationInternal(content, repeatInterval, deltaMinutes, avgSessionStartMinute);
    NotificationSet.insert(content.uniqueId);
}

void BaseNotificationManager::RemoveBigPictures() {
    for (int index = 0; Files::Exists(BigPicturePath(index)); ++index) Files::Delete(BigPicturePath(index));
}

// Fills gaps: with files 0 and 2 present it gives number 1. It reserves nothing, so two calls in a
// row give the same path unless the caller records it in _picturesBeingWritten.
std::string BaseNotificationManager::GetBigPicturePath() const {
    for (int index = 0;; ++index) {
        std::string path = BigPicturePath(index);
        if (!Files::Exists(path) && !_picturesBeingWritten.contains(path)) return path;
    }
}

void BaseNotificationManager::OnNotificationRequestCompleted(const Action& callback, NotificationStatus status) {
    Core::AppPauseTracker::NotifyResume(Core::PauseReason::NotificationConsent);
    // Undetermined is reported as -1, just like Declined.
    GameData::Analytics::LogEvent("notification_status", {{"status", status == NotificationStatus::Accepted ? 1 : -1}});
    // The asker's own callback runs before the general event.
    SafeInvoke(callback);
    SafeInvoke(OnNotificationStatusChanged, status);
}

}  // namespace Kleb::Brenic::Tools::Internal
