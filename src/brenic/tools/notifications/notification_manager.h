#pragma once

#include "brenic/tools/notifications/base_notification_manager.h"

namespace Kleb::Brenic::Tools {

/// Local notifications and the permission to post them. What is scheduled here lives until the next start.
class NotificationManager {
public:
    using Text = const std::string&;

    static void Init();

    static NotificationStatus GetPermissionStatus();
    /// Calls back only when the system's prompt was shown, that is, when the status was undetermined.
    static void RequestPermission(Action callback = {}, bool openSettingsIfDeclined = false);
    static void AddPermissionListener(Delegate<NotificationStatus> listener);
    static void RemovePermissionListener(const Delegate<NotificationStatus>& listener);

    /// Both give the notification's id, or 0 when nothing was scheduled. `reason` is its intent text.
    static int CreateSingleNotification(Text title, Text text, DateTime fireTime, Text reason = "",
                                        const Bitmap* bigPicture = nullptr);
    /// Fires every `repeatInterval` days from tomorrow, `deltaMinutes` from the time at which the player usually plays.
    static int CreateRepeatingNotification(Text title, Text text, int repeatInterval, int deltaMinutes,
                                           Text reason = "", const Bitmap* bigPicture = nullptr);
    static void CancelNotification(int uniqueId);

    /// The callback also runs at once when that intent has opened the application within the last two minutes.
    static void AddIntentListener(Text intent, Action callback, bool overrideExisting = false);
    static void RemoveIntentListener(Text intent, const Action& callback);

    /// For the platform's service.
    static void OnNotificationReceived(Text intent);

private:
    static void CancelAfterAppResume(bool pauseStatus);
};

}  // namespace Kleb::Brenic::Tools
