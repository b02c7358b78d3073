#pragma once

#include <vector>

#include "plix/notification/notification.h"

/// Speaks to the game's notification module on Android, and reads the intent that opened the application.
namespace Plix::NotificationControllerAndroid {

void Init();
void CreateNotificationChannel(const NotificationChannel& channel);
void ScheduleNotification(const Notification& notification, int delaySeconds, const std::string& smallIconPath);
/// Reads the intent first.
void CancelAllNotifications(const std::vector<int>& ids);

void CheckNotificationClick();
// What the last check found; the id is 0 without a notification.
bool IsReturnedByUsingNotification();
int GetReturnedNotificationID();

}  // namespace Plix::NotificationControllerAndroid
