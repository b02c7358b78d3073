#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/future.h"
#include "engine/time/date_time.h"
#include "platform/provider.h"

namespace Platform {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 0;
    bool canBypassDoNotDisturb = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    /// Milliseconds off and on.
    std::vector<int> vibrationPattern;
    int lockScreenVisibility = 0;
};

struct LocalNotification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    /// Local time.
    DateTime fireTime;
    std::string intentData;
    std::optional<TimeSpan> repeatInterval;
    std::string bigPicturePath;
};

enum class PostPermission { NotRequested, Allowed, Denied, DeniedDontAskAgain, RequestPending, BlockedForApp };

/// The device's service for notifications that the application schedules itself. Main thread only.
class LocalNotifications : public Provided<LocalNotifications> {
public:
    /// Raised with the intent text of a notification that fires while the application runs.
    Event<const std::string&> received;

    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    /// Replaces a scheduled notification of the same id.
    virtual void Send(int id, const LocalNotification& notification, const std::string& channelId) = 0;
    virtual void CancelScheduled(int id) = 0;
    virtual void CancelAllScheduled() = 0;
    virtual void CancelAllDisplayed() = 0;
    /// The intent text of the notification that opened the application, if one did.
    virtual std::optional<std::string> LastIntent() = 0;

    virtual PostPermission Permission() = 0;
    /// Shows the system's prompt.
    virtual Future<PostPermission> RequestPermission() = 0;
};

}  // namespace Platform
