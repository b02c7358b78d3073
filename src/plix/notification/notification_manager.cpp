/*
 * Holds notification templates while the game runs and turns them into scheduled notifications
 * when it loses the focus. CreateNotifications builds the templates from texts and picture files;
 * OnApplicationFocus schedules a plan of them on leaving and cancels it on return, if permission
 * is granted. The ids of scheduled notifications are saved in the preferences, so a later run can
 * cancel them too. Init creates the channel before any template, because a template carries a copy
 * of it.
 */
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
// The ids 7 and 12 are saved as "7;;12".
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

std::string ComingSoonPath() { return PicturePath("comingSoon_large_icon"); }
// The file is looked for when a template is made, so a picture written later is used only by
// templates made after it.
Icon IfExists(const std::string& path) { return {.path = Files::Exists(path) ? path : ""}; }

/// Only an update replaces an existing file. Nobody waits for the write, and a notification does without a file that
/// failed.
void WriteToPath(const Icon& icon, bool isUpdate) {
    if (!isUpdate && Files::Exists(icon.path)) return;
    // The pixels are read in the capture, on the calling thread; only the encoding and the writing
    // happen on the worker. The lambda is mutable because it moves the pixels out.
    RunOnWorker([pixels = Utility::ReadPixels(icon.texture), path = icon.path]() mutable {
        Files::WriteBytes(path, std::move(pixels).EncodePng());
    });
}

Notification CreateNotification(const NotificationInfo& info, int delayInSeconds, int otherDelaySec,
                                const NotificationChannel& channel, const Icon& largeIcon, const Icon& bigPicture) {
    // The type's number is a provisional id, shared by all templates of that type, until the
    // planner numbers the notifications.
    return {.notificationId = static_cast<int>(info.type),
            .title = info.title,
            .content = info.content,
            .firstDelaySec = delayInSeconds,
            .otherDelaySec = otherDelaySec,
            .channel = channel,
            .type = info.type,
            .largeIcon = largeIcon,
            .bigPicture = bigPicture};
}

int DelayOf(const Notification& notification, int position) {
    // In a trial the positions 0, 1 and 2 give 30, 60 and 90 seconds, whatever was planned.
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
    _planner.CreateNotificationPattern(GameData::Values().PLIX_notification_pattern);
    CheckNotificationPermissionStatus();
    _smallIcon = {smallIconTexture, PicturePath("small_icon")};
    WriteToPath(_smallIcon, false);
    // False keeps files from an earlier run, so both icons are written only while they are
    // missing.
    WriteToPath({comingSoonIconTexture, ComingSoonPath()}, false);

    PlatformDetect::IsIOS() ? NotificationControllerIOS::Init() : NotificationControllerAndroid::Init();
    // CreateNotifications gives up without the Main channel, so this has to come before the action
    // below.
    CreateNotificationChannel(ChannelType::Main, Importance::High, "Main");
    // Removes what an earlier run left scheduled, using the saved ids.
    CancelAllNotifications();
    // Reaches CreateNotifications through the listener that OnEnable adds, so OnEnable has to have
    // run.
    Actions::CreateNotifications(NotificationType::RegularCurrentLevel);
    // Set last, because OnApplicationFocus ignores events until the channel and the templates are
    // there.
    isInitialized = true;
}

void NotificationManager::CreateNotificationChannel(ChannelType type, Importance importance, std::string description) {
    // A type gets one channel; a second call changes nothing, even with another importance or
    // description.
    if (FindChannel(type)) return;
    const NotificationChannel channel{type, EnumName(type), EnumName(type), static_cast<int>(importance),
                                      std::move(description)};
    if (!PlatformDetect::IsIOS()) NotificationControllerAndroid::CreateNotificationChannel(channel);
    notificationChannels.push_back(channel);
}

// The result points into notificationChannels. Do not keep it across CreateNotificationChannel,
// which may move the elements.
const NotificationChannel* NotificationManager::FindChannel(ChannelType type) const {
    const auto found = std::ranges::find(notificationChannels, type, &NotificationChannel::channelType);
    return found == notificationChannels.end() ? nullptr : &*found;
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
    // Closed, unlike None, keeps the check below from opening a second prompt if the status is
    // still undetermined.
    _prompt = Prompt::Closed;
    CheckNotificationPermissionStatus();
}

void NotificationManager::OnApplicationPause(bool paused) {
    // Once the application has been away, an undetermined permission may be asked for again. A
    // prompt that is still open stays marked as open.
    if (paused && _prompt == Prompt::Closed) _prompt = Prompt::None;
}

void NotificationManager::OnApplicationFocus(bool focused) {
    if (!isInitialized) return;
    // In the first session a change of focus does not check the permission; Init and the answer to
    // the prompt still do. The check comes before the next line, which relies on its result.
    if (UserData::SessionCountAllVersions() > 1) CheckNotificationPermissionStatus();
    if (isNotificationPermissionGranted) focused ? CancelAllNotifications() : ScheduleAllNotifications();
}

// Templates.

void NotificationManager::CreateNotifications(NotificationType type) {
    // Removes the templates for both the current and the next level, whichever type is being made
    // now. Templates of other types stay.
    DeleteCreatedNotificationTemplates("Regular");
    // Without its bundle the level has not been drawn, so these pictures are of an earlier one.
    if (!Utility::IsLevelBundleExist(LevelListMechanism::Instance()->GetCurrentLevelInfo().levelID)) {
        Guarded([&] {
            // Deleted before IfExists looks for them below, so the new templates get no picture
            // instead of an old one.
            Files::Delete(LargeIconPath(type));
            Files::Delete(BigPicturePath(type));
        });
    }
    const NotificationChannel* channel = FindChannel(ChannelType::Main);
    if (!channel) return;

    const Icon largeIcon = IfExists(LargeIconPath(type));
    const Icon bigPicture = IfExists(BigPicturePath(type));
    for (const NotificationInfo& info : DecideTexts(type)) {
        // The first delay is 0 here because the planner sets the times when the application is
        // left.
        createdNotifications.push_back(CreateNotification(info, 0, kDay, *channel, largeIcon, bigPicture));
    }
    CreateExplorerNotification(*channel);
}

void NotificationManager::DeleteCreatedNotificationTemplates(std::string_view text) {
    // The match is on the enumerator's name, so renaming a type can change which templates are
    // removed.
    std::erase_if(createdNotifications,
                  [&](const Notification& created) { return Contains(EnumName(created.type), text); });
}

std::vector<NotificationInfo> NotificationManager::DecideTexts(NotificationType type) {
    if (type == NotificationType::RegularCurrentLevel) {
        // The texts are kept in the field and also returned. Types other than these two give an
        // empty list, and so no regular templates.
        return regularCurrentLevelNotificationInfos = NotificationTexts::ForCurrentLevel();
    }
    if (type == NotificationType::RegularNextLevel) {
        return regularNextLevelNotificationInfos = NotificationTexts::ForNextLevel();
    }
    return {};
}

void NotificationManager::CreateExplorerNotification(const NotificationChannel& channel) {
    const auto list = LevelListMechanism::Instance();
    if (list->GetListMode(0) != ListMode::Explorer) return explorerNotification.reset();
    const double remaining = list->GetRemainingTime().TotalSeconds();
    if (remaining <= kReleaseMargin) return;

    const Icon picture = IfExists(ComingSoonPath());
    // With 3600 seconds left until the release, the delay is 3660. The same picture serves as
    // large icon and as big picture.
    explorerNotification = CreateNotification(NotificationTexts::ForComingSoon(), ToInt(remaining + kReleaseMargin),
                                              kWeek, channel, picture, picture);
}

// Scheduling.

void NotificationManager::ScheduleAllNotifications() {
    if (isTestActive) _planner.notificationPattern = *NotificationTest::Instance();
    const auto plan = _planner.DetermineNotificationTimes(createdNotifications, Timer::GetCurrentUtcTime());
    scheduledNotifications = plan.value_or(NotificationPlanner::Plan());
    // Leaves before the saved ids are reset, so notifications scheduled earlier can still be
    // cancelled.
    if (!plan) return;

    // Empties the saved list so that the loop below fills it with the ids of this plan only.
    ResetUniqueIDs();
    if (explorerNotification) {
        scheduledNotifications.push_back(*explorerNotification);
        // The added notification still has its type's number as id, so the list is numbered again
        // with it included.
        NotificationPlanner::DetermineNotificationID(scheduledNotifications);
    }
    int position = 0;
    for (const Notification& notification : scheduledNotifications) {
        PlatformDetect::IsIOS() ? ScheduleNotificationForIOS(notification, position)
                                : ScheduleNotificationForAndroidAndEditor(notification, position);
        ++position;
    }
}

void NotificationManager::ScheduleNotificationForAndroidAndEditor(const Notification& notification, int position) {
    NotificationControllerAndroid::ScheduleNotification(notification, DelayOf(notification, position), _smallIcon.path);
    RememberID(notification.notificationId);
}

void NotificationManager::ScheduleNotificationForIOS(const Notification& notification, int position) {
    // The iOS service takes a moment instead of a delay, so the delay is added to the current UTC
    // time and the sum is turned into local time.
    const DateTime fireTime = Timer::GetCurrentUtcTime().AddSeconds(DelayOf(notification, position)).ToLocalTime();
    // The id to remember is the one the framework returns, since cancelling needs that one. The
    // planned id only travels along as the reason.
    RememberID(NotificationControllerIOS::ScheduleNotification(notification.title, notification.content, fireTime,
                                                               ToText(notification.notificationId)));
}

void NotificationManager::CancelAllNotifications() {
    // Reads the preferences instead of relying on memory, because the ids may come from an earlier
    // run.
    LoadUniqueIDs();
    if (_ids.empty()) return;
    PlatformDetect::IsIOS() ? NotificationControllerIOS::CancelAllNotifications(_ids)
                            : NotificationControllerAndroid::CancelAllNotifications(_ids);
    ResetUniqueIDs();
}

void NotificationManager::RememberID(int id) {
    if (std::ranges::count(_ids, id) == 0) _ids.push_back(id);
    // Saving after each id keeps those already scheduled on record if the application is stopped
    // halfway through a plan.
    SaveUniqueIDs();
}

void NotificationManager::LoadUniqueIDs() {
    _ids.clear();
    for (const std::string& piece : Split(Prefs::GetString(kIdsKey), kIdSeparator)) {
        // Pieces that are not numbers are skipped, including the empty text of a missing key.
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
    // GetReturnedNotificationID reads the flag stored here, so this has to be called before it.
    return _isReturnedByNotification = NotificationControllerAndroid::IsReturnedByUsingNotification();
}

int NotificationManager::GetReturnedNotificationID() {
    const std::string digits = ToText(NotificationControllerAndroid::GetReturnedNotificationID());
    // Three pairs of digits are needed. The id 101215 gives group 10, which 12 and order 15; a
    // shorter id gives -1 and leaves the three fields as they were.
    if (!_isReturnedByNotification || digits.size() < 6) return -1;
    const auto pairAt = [&](std::size_t first) { return ParseInt(digits.substr(first, 2)).value_or(-1); };
    _groupID = pairAt(0);
    _whichNotificationID = pairAt(2);
    _notificationOrder = pairAt(4);
    return _groupID;
}

}  // namespace Plix
