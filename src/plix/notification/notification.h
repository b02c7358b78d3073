#pragma once

#include <string>

#include "engine/render/sprite.h"
#include "plix/notification/notification_type.h"

namespace Plix {

/// The number is also the first two digits of a notification's id.
enum class ChannelType { None = 0, Main = 10 };
ENGINE_ENUM_NAMES(ChannelType, None, Main)

enum class Importance { None = 0, Low = 2, Default = 3, High = 4 };

struct NotificationChannel {
    ChannelType channelType = ChannelType::None;
    std::string channelID;
    std::string channelName;
    int importance = 0;
    std::string channelDescription;
};

/// A picture of a notification. The platform gets only the path, which is empty for none.
struct Icon {
    /// What is to be written there; empty when the file comes from elsewhere.
    Sprite texture;
    /// A PNG file.
    std::string path;
};

/// The texts that were decided for one type.
struct NotificationInfo {
    NotificationType type = NotificationType::None;
    std::string title;
    std::string content;
};

/// A template, or once it has its delay and its number, one notification of a plan.
struct Notification {
    int notificationId = 0;
    std::string title;
    std::string content;
    /// Seconds until it first shows, and between its repeats.
    int firstDelaySec = 0;
    int maxRepeatCount = 1;
    int otherDelaySec = 0;
    NotificationChannel channel;
    NotificationType type = NotificationType::None;
    Icon largeIcon;
    Icon bigPicture;
    bool isChangable = true;
};

}  // namespace Plix
