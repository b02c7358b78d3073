/*
 * Turns the framework's notification requests into calls on the platform's LocalNotifications
 * service. Init prepares the channel whose id accompanies a post, so it has to run before anything
 * is sent. Single and repeating requests meet in Send, which posts at once or, for content with a
 * picture, leaves the post to a continuation that runs after the image file is written. That
 * continuation consults the inherited NotificationSet, because the request may have been cancelled
 * in the meantime.
 */
#include "brenic/android/notification_manager_android.h"

#include "brenic/android/native_bridge_android.h"
#include "brenic/core/utilities/async_file_writer.h"
#include "brenic/tools/core_names.h"
#include "brenic/tools/notifications/notification_manager.h"
#include "engine/render/bitmap.h"

namespace Kleb::Brenic::Tools::Internal {
namespace {

using Platform::LocalNotifications;
using Platform::PostPermission;

// The same values as Android's IMPORTANCE_HIGH and VISIBILITY_PUBLIC; the latter shows the full
// content on the lock screen.
constexpr int kHighImportance = 4;
constexpr int kPublicVisibility = 1;

}  // namespace

void NotificationManagerAndroid::Init() {
    LocalNotifications& center = LocalNotifications::Get();
    if (Enabled) {
        // Android fixes most of a channel's behaviour when its id is first registered, so later
        // edits under this id may not reach existing installs. The vibration pattern alternates
        // rests and pulses in milliseconds: start at once, buzz 20, rest 20, buzz 80.
        _defaultChannel = {.id = "kleb_channel",
                           .name = "Kleb Notification",
                           .description = "Channel For Kleb Games",
                           .importance = kHighImportance,
                           .canShowBadge = true,
                           .enableLights = true,
                           .enableVibration = true,
                           .vibrationPattern = {0, 20, 20, 80},
                           .lockScreenVisibility = kPublicVisibility};
        // An intent that is already there came before the subscription below, so it is handed over
        // directly.
        if (const auto intent = center.LastIntent()) NotificationManager::OnNotificationReceived(*intent);
        center.received += &NotificationManager::OnNotificationReceived;
    }
    // Done even when Enabled is false, so that switching notifications off also clears those left
    // by earlier runs.
    center.CancelAllDisplayed();
    center.CancelAllScheduled();
    if (Enabled) center.RegisterChannel(_defaultChannel);
}

void NotificationManagerAndroid::CancelDisplayed() { LocalNotifications::Get().CancelAllDisplayed(); }

NotificationStatus NotificationManagerAndroid::GetPermissionStatus() {
    switch (LocalNotifications::Get().Permission()) {
        case PostPermission::Allowed:
            return NotificationStatus::Accepted;
        // The three refusals become one status, so callers cannot tell from it whether asking
        // again is still possible.
        case PostPermission::Denied:
        case PostPermission::DeniedDontAskAgain:
        case PostPermission::BlockedForApp:
            return NotificationStatus::Declined;
        default:
            return NotificationStatus::Undetermined;
    }
}

// Returns before the user has answered. Any result but Allowed is reported as Declined here, while
// GetPermissionStatus can give Undetermined for the same value.
void NotificationManagerAndroid::CallAuthorizationPopup(Action callback) {
    CoroutineManager::Invoke([this, callback]() -> Sequence {
        const bool isAllowed = co_await LocalNotifications::Get().RequestPermission() == PostPermission::Allowed;
        OnNotificationRequestCompleted(callback,
                                       isAllowed ? NotificationStatus::Accepted : NotificationStatus::Declined);
    });
}

void NotificationManagerAndroid::OpenSettings() {
    try {
        NativeBridgeAndroid::OpenSettings();
    } catch (const Platform::JavaException&) {
        // The page is only a shortcut, and some systems have none.
    }
}

// A notification still waiting for its picture has not reached the platform, so CancelScheduled
// alone cannot stop it; SendWithPicture covers that case by checking NotificationSet before it
// posts.
void NotificationManagerAndroid::Cancel(int uniqueId) {
    BaseNotificationManager::Cancel(uniqueId);
    LocalNotifications::Get().CancelScheduled(uniqueId);
}

void NotificationManagerAndroid::SendSingleNotificationInternal(const Content& content, DateTime fireTime) {
    Send(content, fireTime, std::nullopt);
}

void NotificationManagerAndroid::SendRepeatingNotificationInternal(const Content& content, int repeatInterval,
                                                                   int deltaMinutes, int avgSessionStartMinute) {
    // Sessions are tracked in universal time.
    const TimeSpan usualTime = DateTime::UtcNow().Date().AddMinutes(avgSessionStartMinute).ToLocalTime().TimeOfDay();
    Send(content, (DateTime::Now().Date().AddDays(1) + usualTime).AddMinutes(deltaMinutes),
         TimeSpan::FromDays(repeatInterval));
}

void NotificationManagerAndroid::Send(const Content& content, DateTime fireTime,
                                      std::optional<TimeSpan> repeatInterval) {
    // The values match the fields by position, so their order matters. The picture path stays
    // unset here.
    const Platform::LocalNotification notification{content.title, content.text,   "noti_small",  "noti_large",
                                                   fireTime,      content.intent, repeatInterval};
    // Returning here leaves the post to the continuation; going on would post the same id twice.
    if (content.bigPicture) return SendWithPicture(content.uniqueId, notification, *content.bigPicture);
    LocalNotifications::Get().Send(content.uniqueId, notification, _defaultChannel.id);
}

void NotificationManagerAndroid::SendWithPicture(int uniqueId, Platform::LocalNotification notification,
                                                 const Bitmap& picture) {
    const std::string path = GetBigPicturePath();
    _picturesBeingWritten.insert(path);
    // The image is encoded before this call returns, so the picture reference need not outlive it.
    // The lambda works on its own copy of the notification, but holds a bare this, so the manager
    // must outlive the write.
    AsyncFileWriter::WriteAllBytesAsync(path, picture.EncodePng()).Then([=, this](const Future<>& written) mutable {
        _picturesBeingWritten.erase(path);
        try {
            // Get rethrows a failed write. The path then stays unset, and the notification still
            // goes out, without its picture.
            written.Get();
            notification.bigPicturePath = path;
        } catch (const std::exception& error) {
            Log::Error(kLogTag, Format("Failed to write notification image: {}", error.what()));
        }
        const bool wasCancelled = !NotificationSet.contains(uniqueId);
        if (!wasCancelled) LocalNotifications::Get().Send(uniqueId, notification, _defaultChannel.id);
    });
}

}  // namespace Kleb::Brenic::Tools::Internal
