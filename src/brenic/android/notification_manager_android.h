/*
 * Declares the Android notification manager, whose two protected hooks, for single and repeating
 * notifications, both lead to the private Send.
 */
#pragma once

#include "brenic/tools/notifications/base_notification_manager.h"
#include "platform/services/local_notifications.h"

namespace Kleb::Brenic::Tools::Internal {

class NotificationManagerAndroid : public BaseNotificationManager {
public:
    void Init() override;
    void CancelDisplayed() override;
    NotificationStatus GetPermissionStatus() override;
    void CallAuthorizationPopup(Action callback) override;
    void OpenSettings() override;
    void Cancel(int uniqueId) override;

protected:
    void SendSingleNotificationInternal(const Content& content, DateTime fireTime) override;
    void SendRepeatingNotificationInternal(const Content& content, int repeatInterval, int deltaMinutes,
                                           int avgSessionStartMinute) override;

private:
    // Without a repeatInterval the notification fires once.
    void Send(const Content& content, DateTime fireTime, std::optional<TimeSpan> repeatInterval);
    // Takes its own copy of the notification, since the picture's path is added after the write
    // has finished.
    void SendWithPicture(int uniqueId, Platform::LocalNotification notification, const Bitmap& picture);

    // Filled by Init, and only when Enabled is set; posts refer to it by id.
    Platform::NotificationChannel _defaultChannel;
};

}  // namespace Kleb::Brenic::Tools::Internal
