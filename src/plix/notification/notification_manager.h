#pragma once

#include <optional>
#include <vector>

#include "plix/notification/notification_planner.h"
#include "plix/services/hub_event.h"

namespace Plix {

/// Leaves reminders behind when the player puts the game away, and takes them back on the return. It keeps templates
/// that follow the player's progress, and turns them into a timed plan at each loss of focus.
class NotificationManager : public HubListener, public SingleInstance<NotificationManager> {
public:
    /// Plans by the pattern of NotificationTest instead of the remote one.
    bool isTestActive = false;
    Sprite smallIconTexture;
    Sprite comingSoonIconTexture;

    std::vector<NotificationChannel> notificationChannels;
    // The texts that were decided last.
    std::vector<NotificationInfo> regularCurrentLevelNotificationInfos;
    std::vector<NotificationInfo> regularNextLevelNotificationInfos;
    /// The templates.
    std::vector<Notification> createdNotifications;
    /// The last plan.
    std::vector<Notification> scheduledNotifications;
    /// Tells an explorer of the next release.
    std::optional<Notification> explorerNotification;
    bool isInitialized = false;
    bool isNotificationPermissionGranted = false;

    // The files of the level pictures, for RegularCurrentLevel and RegularNextLevel.
    static std::string LargeIconPath(NotificationType type);
    static std::string BigPicturePath(NotificationType type);

    void Init();
    /// Rebuilds the templates, for RegularCurrentLevel or RegularNextLevel.
    void CreateNotifications(NotificationType type);
    /// Asks the player when that has not been done.
    void CheckNotificationPermissionStatus();
    void ScheduleAllNotifications();
    void CancelAllNotifications();

    // The notification that opened the application; -1 without one. Ask in this order.
    bool IsReturnedByUsingNotification();
    /// Gives the group, which is the channel's number.
    int GetReturnedNotificationID();
    int GetWhichNotificationID() const { return _isReturnedByNotification ? _whichNotificationID : -1; }
    int GetNotificationOrder() const { return _isReturnedByNotification ? _notificationOrder : -1; }

protected:
    void OnCreate() override { SetInstance(this); }
    void OnEnable() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

private:
    void OnPermissionAnswered();
    void CreateNotificationChannel(ChannelType type, Importance importance, std::string description);
    const NotificationChannel* FindChannel(ChannelType type) const;
    /// Removes the templates that have this text in the name of their type.
    void DeleteCreatedNotificationTemplates(std::string_view text);
    std::vector<NotificationInfo> DecideTexts(NotificationType type);
    void CreateExplorerNotification(const NotificationChannel& channel);
    void ScheduleNotificationForAndroidAndEditor(const Notification& notification, int position);
    void ScheduleNotificationForIOS(const Notification& notification, int position);

    // The ids that the platform holds outlive the process, so that the next start can cancel them.
    void RememberID(int id);
    void LoadUniqueIDs();
    void SaveUniqueIDs() const;
    void ResetUniqueIDs();

    NotificationPlanner _planner;
    Icon _smallIcon;
    std::vector<int> _ids;
    /// A prompt that was dismissed without an answer only returns after the game has been away.
    enum class Prompt { None, Open, Closed } _prompt = Prompt::None;

    bool _isReturnedByNotification = false;
    int _groupID = -1;
    int _whichNotificationID = -1;
    int _notificationOrder = -1;
};

}  // namespace Plix
