#pragma once

#include <vector>

#include "engine/time/date_time.h"
#include "plix/services/sdk/sdk_manager.h"

/// On iOS, notifications go through the framework's service, without pictures.
namespace Plix::NotificationControllerIOS {

inline void Init() {}

/// Gives the framework's id.
inline int ScheduleNotification(const std::string& title, const std::string& text, DateTime fireTime,
                                const std::string& reason) {
    return SDKManager::Notification::CreateSingleNotification(title, text, fireTime, reason);
}

inline void CancelAllNotifications(const std::vector<int>& ids) {
    for (const int id : ids) SDKManager::Notification::CancelNotification(id);
}

}  // namespace Plix::NotificationControllerIOS
