#include "plix/notification/notification_manager.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/core/workers.h"
#include "engine/storage/prefs.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/level/list/level_list_mechanism.h"
#include "plix/notification/notification_controller_android.h"
#include "plix/notification/notification_controller_ios.h"
#include "plix/notification/notification_test.h"
#include "plix/notification/notification_texts.h"
#include "plix/services/actions.h"
#include "plix/services/game_data.h"
#include "plix/services/platform_detect.h"
#include "plix/services/strings.h"
#include "plix/services/timer.h"
#include "plix/services/utility.h"

namespace Plix {
namespace {

constexpr const char* kIdsKey = "PLIX_NotificationID";
constexpr const char* kIdSeparator = ";;";

// In seconds.
constexpr int kDay = 86400;
constexpr int kWeek = 7 * kDay;
/// The notice of a release comes this long after it, and is not made when the release is nearer than that.
constexpr int kReleaseMargin = 60;
/// The distance between notifications while an admin tries them out.
constexpr int kTrialInterval = 30;

std::string PicturePath(std::string_view stem) {
    return Format("{}{}{}", Strings::LocalPaths::notificationPath(), stem, Strings::Extensions::pngExtension);
}

std::string SmallIconPath() { return PicturePath("small_icon"); }
std::string ComingSoonPath() { return PicturePath("comingSoon_large_icon"); }
std::string IfExists(std::string path) { return Files::Exists(path) ? path : ""; }

/// Leaves an existing file alone. Nobody waits for the write, and a notification does without a file that failed.
void WriteToPath(const Sprite& picture, std::string path) {
    if (Files::Exists(path)) return;
    RunOnWorker([pixels = Utility::ReadPixels(picture), path] { Files::WriteBytes(path, pixels.EncodePng()); });
}

int DelayOf(const Notification& notification, int position) {
    return UserData::NotifShorterDuration() ? kTrialInterval * (position + 1) : notification.firstDelaySec;
}

}  // namespace

std::string NotificationManager::LargeIconPath(NotificationType type) {
    return PicturePath(Format("large_icon{}", type));
}

std::string NotificationManager::BigPicturePath(NotificationType type) {
    return PicturePath(Format("bigPicture{}", type));
}

void NotificationManager::OnEnable() {
    Listen(Actions::CreateNotifications, {this, &NotificationManager::CreateNotifications});
    Listen(SDKManager::Actions::OnNotificationRequest, {this, &NotificationManager::OnPermissionAnswered});
}

void NotificationManager::Init() {
    _planner.entranceTime = Timer::GetCurrentTime();
    _planner.notificationPattern = NotificationPattern::FromJson(GameData::Values().PLIX_notification_pattern);
    CheckNotificationPermissionStatus();
    WriteToPath(smallIconTexture, SmallIconPath());
    WriteToPath(comingSoonIconTexture, ComingSoonPath());

    PlatformDetect::IsIOS() ? NotificationControllerIOS::Init() : NotificationControllerAndroid::Init();
    CreateNotificationChannel(ChannelType::Main, Importance::High, "Main");
    CancelAllNotifications();
    Actions::CreateNotifications(NotificationType::RegularCurrentLevel);
    isInitialized = true;
}

void NotificationManager::CreateNotificationChannel(ChannelType type, Importance importance, std::string description) {
    if (_mainChannel) return;
    _mainChannel = {type, EnumName(type), EnumName(type), static_cast<int>(importance), std::move(description)};
    if (!PlatformDetect::IsIOS()) NotificationControllerAndroid::CreateNotificationChannel(*_mainChannel);
}

// Permission and focus.

void NotificationManager::CheckNotificationPermissionStatus() {
    const NotificationStatus status = SDKManager::Notification::GetPermissionStatus();
    isNotificationPermissionGranted = status == NotificationStatus::Accepted;
    // The prompt itself takes the focus, which leads here again.
    if (status != NotificationStatus::Undetermined || _prompt != Prompt::None) return;
    _prompt = Prompt::Open;
    SDKManager::Notification::RequestPermission();
}

void NotificationManager::OnPermissionAnswered() {
    _prompt = Prompt::Closed;
    CheckNotificationPermissionStatus();
}

void NotificationManager::OnApplicationPause(bool paused) {
    if (paused && _prompt == Prompt::Closed) _prompt = Prompt::None;
}

void NotificationManager::OnApplicationFocus(bool focused) {
    if (!isInitialized) return;
    if (UserData::SessionCountAllVersions() > 1) CheckNotificationPermissionStatus();
    if (isNotificationPermissionGranted) focused ? CancelAllNotifications() : ScheduleAllNotifications();
}

// Templates.

void NotificationManager::CreateNotifications(NotificationType type) {
    createdNotifications.clear();
    // Without its bundle the level has not been drawn, so these pictures are of an earlier one.
    if (!Utility::IsLevelBundleExist(LevelListMechanism::Instance()->GetCurrentLevelInfo().levelID)) {
        Guarded([&] {
            Files::Delete(LargeIconPath(type));
            Files::Delete(BigPicturePath(type));
        });
    }
    if (!_mainChannel) return;

    std::vector<NotificationInfo> infos;
    if (type == NotificationType::RegularCurrentLevel) infos = NotificationTexts::ForCurrentLevel();
    if (type == NotificationType::RegularNextLevel) infos = NotificationTexts::ForNextLevel();
    const std::string largeIcon = IfExists(LargeIconPath(type));
    const std::string bigPicture = IfExists(BigPicturePath(type));
    for (NotificationInfo& info : infos) {
        createdNotifications.push_back(CreateNotification(std::move(info), kDay, largeIcon, bigPicture));
    }
    CreateExplorerNotification();
}

Notification NotificationManager::CreateNotification(NotificationInfo info, int otherDelaySec, std::string largeIcon,
                                                     std::string bigPicture) const {
    return {.notificationId = static_cast<int>(info.type),
            .title = std::move(info.title),
            .content = std::move(info.content),
            .otherDelaySec = otherDelaySec,
            .channel = *_mainChannel,
            .type = info.type,
            .largeIcon = std::move(largeIcon),
            .bigPicture = std::move(bigPicture)};
}

void NotificationManager::CreateExplorerNotification() {
    const auto list = LevelListMechanism::Instance();
    if (list->GetListMode(0) != ListMode::Explorer) return explorerNotification.reset();
    const double remaining = list->GetRemainingTime().TotalSeconds();
    if (remaining <= kReleaseMargin) return;

    const std::string picture = IfExists(ComingSoonPath());
    explorerNotification = CreateNotification(NotificationTexts::ForComingSoon(), kWeek, picture, picture);
    explorerNotification->firstDelaySec = ToInt(remaining + kReleaseMargin);
}

// Scheduling.

void NotificationManager::ScheduleAllNotifications() {
    if (isTestActive) _planner.notificationPattern = *NotificationTest::Instance();
    const auto plan = _planner.DetermineNotificationTimes(createdNotifications, Timer::GetCurrentTime());
    scheduledNotifications = plan.value_or(NotificationPlanner::Plan());
    if (!plan) return;

    ResetUniqueIDs();
    if (explorerNotification) NotificationPlanner::AddToPlan(scheduledNotifications, *explorerNotification);
    int position = 0;
    for (const Notification& notification : scheduledNotifications) {
        PlatformDetect::IsIOS() ? ScheduleNotificationForIOS(notification, position)
                                : ScheduleNotificationForAndroidAndEditor(notification, position);
        ++position;
    }
}

void NotificationManager::ScheduleNotificationForAndroidAndEditor(const Notification& notification, int position) {
    NotificationControllerAndroid::ScheduleNotification(notification, DelayOf(notification, position), SmallIconPath());
    RememberID(notification.notificationId);
}

void NotificationManager::ScheduleNotificationForIOS(const Notification& notification, int position) {
    const DateTime fireTime = Timer::GetCurrentTime().AddSeconds(DelayOf(notification, position));
    RememberID(NotificationControllerIOS::ScheduleNotification(notification.title, notification.content, fireTime,
                                                               ToText(notification.notificationId)));
}

void NotificationManager::CancelAllNotifications() {
    LoadUniqueIDs();
    if (_ids.empty()) return;
    PlatformDetect::IsIOS() ? NotificationControllerIOS::CancelAllNotifications(_ids)
                            : NotificationControllerAndroid::CancelAllNotifications(_ids);
    ResetUniqueIDs();
}

void NotificationManager::RememberID(int id) {
    if (std::ranges::count(_ids, id) == 0) _ids.push_back(id);
    SaveUniqueIDs();
}

void NotificationManager::LoadUniqueIDs() {
    _ids.clear();
    for (const std::string& piece : Split(Prefs::GetString(kIdsKey), kIdSeparator)) {
        if (const auto id = ParseInt(piece)) _ids.push_back(*id);
    }
}

void NotificationManager::SaveUniqueIDs() const {
    _ids.empty() ? Prefs::DeleteKey(kIdsKey) : Prefs::SetString(kIdsKey, JoinAsText(_ids, kIdSeparator));
}

void NotificationManager::ResetUniqueIDs() {
    _ids.clear();
    SaveUniqueIDs();
}

// The launch notification.

bool NotificationManager::IsReturnedByUsingNotification() {
    return _isReturnedByNotification = NotificationControllerAndroid::IsReturnedByUsingNotification();
}

int NotificationManager::GetReturnedNotificationID() {
    const std::string digits = ToText(NotificationControllerAndroid::GetReturnedNotificationID());
    if (!_isReturnedByNotification || digits.size() < 6) return -1;
    const auto pairAt = [&](std::size_t first) { return ParseInt(digits.substr(first, 2)).value_or(-1); };
    _whichNotificationID = pairAt(2);
    _notificationOrder = pairAt(4);
    return pairAt(0);
}

}  // namespace Plix
