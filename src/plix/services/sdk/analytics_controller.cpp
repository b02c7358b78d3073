/*
 * Collects saved progress, level data, clocks and screen state into named parameters and sends
 * them through the Firebase layer. During a level, AddFoundHiddenObject and AddMissClick store
 * finds and misses in UserData, and LogEvent_Level reads them back for its start and end events.
 * Like and share events instead share a description of the level before. No state is kept here, so
 * an event reports what the managers and UserData hold at the moment of the call. The managers an
 * event reads must therefore exist by then.
 */
#include "plix/services/sdk/analytics_controller.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/runtime/device.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/gameplay/gameplay_manager.h"
#include "plix/level/list/level_list_mechanism.h"
#include "plix/services/game_data.h"
#include "plix/services/preload_manager.h"
#include "plix/services/sdk/sdk_manager.h"
#include "plix/services/timer.h"
#include "plix/ui/ui_manager.h"

namespace Plix::AnalyticsController {
namespace {

namespace Analytics = SDKManager::FirebaseSDK::Analytics;

constexpr const char* kSeparator = "/";
// Runs from year down to second with padded fields, so dates sorted as text are also in order of
// time.
constexpr const char* kDatePattern = "yyyy-MM-dd HH:mm:ss";
constexpr int kSnapshotLevels[] = {0, 20, 50, 100, 500};
/// The finds of a level go out in two parts, since a value may be only 100 characters long.
constexpr std::size_t kFindsInPart = 15;
// Two parts of 15 hold 30 finds. Finds beyond those are missing from the lists but still counted
// in found_ho_count.
constexpr std::size_t kParts = 2;

template <class... Values>
std::string Joined(const Values&... values) {
    // Joined(1, 0, 25) gives "1/0/25". The values carry no names, so their order is all that tells
    // them apart.
    return Join({ToText(values)...}, kSeparator);
}

int Flag(bool value) { return value ? 1 : 0; }

bool IsExplorer() { return LevelListMechanism::Instance()->GetListMode(0) == ListMode::Explorer; }

// A level left open for an hour reports 999 and not 3600, which keeps long idle times from
// swamping the figures.
float LimitedTime(TimeName clock) { return Clamp(Timer::GetTime(clock, true), 0, maxDurationLimitInSeconds); }

/// 8 and 9 for the scan; otherwise 4 for visible, 2 for a hint and 1 for zoomed, added up.
int TypeCode(const FoundHOData& find) {
    // A scan drops the hint and zoom flags. The other codes reach at most 4 + 2 + 1 = 7, so 8 and
    // 9 cannot collide with them. A visible find with a hint but no zoom is 4 + 2 = 6.
    if (find.isScan) return find.isVisible ? 8 : 9;
    return 4 * Flag(find.isVisible) + 2 * Flag(find.isHintUsed) + Flag(find.isZoomed);
}

// Adds both parts whatever the number of finds, so the parameter names stay the same from event to
// event. With 20 finds, part 0 takes indexes 0 to 14 and part 1 takes 15 to 19; with 10, part 1 is
// "None".
void AddInParts(EventParams& parameters, const char* name, const std::vector<FoundHOData>& finds, auto describe) {
    for (std::size_t part = 0; part < kParts; ++part) {
        std::vector<std::string> values;
        // The minimum keeps the index inside the list. For part 1 of 10 finds, the loop would
        // start at 15 with an end of 10, so it does not run.
        for (std::size_t i = part * kFindsInPart; i < std::min(finds.size(), (part + 1) * kFindsInPart); ++i) {
            values.push_back(ToText(describe(finds[i])));
        }
        parameters.emplace_back(Format("{}_{}", name, part), values.empty() ? "None" : Join(values, kSeparator));
    }
}

// All three lists are built from one copy of the finds in the same order, so the same position in
// each describes the same find.
void AddFindsAndMisses(EventParams& parameters) {
    const auto finds = UserData::GetAllFoundHiddenObjectsRegular();
    AddInParts(parameters, "found_ho_indexes", finds, [](const FoundHOData& find) { return find.index; });
    AddInParts(parameters, "found_type", finds, TypeCode);
    // One decimal keeps a part within the length limit: fifteen times of "999.0" take 75
    // characters and their separators 14, which makes 89.
    AddInParts(parameters, "found_ho_times", finds, [](const FoundHOData& find) { return ToFixedText(find.time, 1); });
    parameters.emplace_back("found_ho_count", static_cast<int>(finds.size()));

    std::vector<std::string> positions;
    for (const MissClickData& miss : UserData::GetAllMissClicksRegular()) {
        positions.push_back(Format("({}, {})", ToFixedText(miss.position.x, 2), ToFixedText(miss.position.y, 2)));
    }
    parameters.emplace_back("miss_click_positions", Join(positions, kSeparator));
    // Comes from the saved mistake counter, not from the size of the list above.
    parameters.emplace_back("miss_click_count", UserData::RegularMistakeCount());
}

/// The streaks are only reported with a win.
EventParams DescribeCurrentLevel(bool isWin) {
    const auto list = LevelListMechanism::Instance();
    const auto gameplay = GameplayManager::Instance();
    const LevelInfo& level = list->GetCurrentLevelInfo();
    // In mission_tracker and level_details the position of a value is its meaning, so inserting
    // one in the middle would shift those after it.
    EventParams parameters{
        {"level_list_version", LevelListMechanism::levelListName()},
        {"level_id", level.levelID},
        {"current_hint_count", UserData::GetHintAmount()},
        {"level_ho_count", level.hoCount},
        {"mission_tracker",
         Joined(Flag(GameData::Values().PLIX_mission_active > 0), Flag(UserData::InfiniteHealth() > 0),
                UserData::AutoHintCount(), isWin ? UserData::TotalStreak() : 0, isWin ? UserData::StreakCount() : 0)},
        {"level_categories", JoinAsText(gameplay->levelAndInfo.level->levelTags, kSeparator)},
        {"level_type", JoinAsText(UserData::GetLevelType(), kSeparator)},
        {"level_details",
         Joined(Flag(gameplay->isContinue), Flag(gameplay->IsLevelReverse()), list->GetLoopCount(),
                UserData::RegularLevel(), UserData::ExplorerLevel(), UserData::RegularToExplorerCount(),
                UserData::ExplorerToRegularCount(), Flag(IsExplorer()))},
    };
    AddFindsAndMisses(parameters);
    return parameters;
}

EventParams DescribePreviousLevel() {
    // Before the first explorer win, the level just played is the last regular one.
    const bool isExplorer = IsExplorer() && UserData::ExplorerLevel() > 0;
    // One mode serves both lookups below, so the order and the ID belong to the same level.
    const ListMode listMode = isExplorer ? ListMode::Explorer : ListMode::Regular;
    return {{"level_order", LevelListMechanism::GetLevelOrderForName(GameMode::Regular, listMode, -1)},
            {"level_id", LevelListMechanism::Instance()->GetLevelID(GameMode::Regular, listMode, -1)},
            {"is_explorer", isExplorer}};
}

std::string DescribeScreen() {
    // Leaves before the UI manager is touched, so a currency change during the boot can be logged
    // too.
    if (!PreloadManager::IsBootFinished()) return "Preload";
    const auto ui = UIManager::Instance();
    std::string screen = Format("{}Menu_", ui->activeMenu);
    if (!ui->activePanels.empty()) screen += ui->GetActivePanelsAsString() + "Panel_";
    if (ui->GetActivePopup() != PopupName::None) screen += Format("{}Popup_", ui->GetActivePopup());
    return screen;
}

}  // namespace

// Handles two events with one description. A start is sent and leaves early; an end goes on to add
// hints used, fail reason, rewards and zoom time. Other event names send nothing.
void LogEvent_Level(EventName eventName, bool success) {
    const std::string mode = IsExplorer() ? EnumName(ListMode::Explorer) : EnumName(GameMode::Regular);
    const int level = IsExplorer() ? UserData::ExplorerLevel() : UserData::RegularLevel();
    const bool isWin = eventName == EventName::LevelEnd && success;
    // Has to come before the reset below, or each win would report streaks of 0.
    EventParams parameters = DescribeCurrentLevel(isWin);
    if (isWin) {
        UserData::TotalStreak.Set(0);
        UserData::StreakCount.Set(0);
    }

    if (eventName == EventName::LevelStart) Analytics::LogLevelStartEvent(mode, level, parameters);
    if (eventName != EventName::LevelEnd) return;
    parameters.emplace_back("used_hint_count", UserData::RegularUsedHintCount());
    parameters.emplace_back("fail_reason", EnumName(success ? LevelFailReason::None : LevelFailReason::OutOfLives));
    parameters.emplace_back("rewarded_count", UserData::RegularRewardedCount());
    parameters.emplace_back("zoom_duration", LimitedTime(TimeName::LevelZoomTime));
    Analytics::LogLevelEndEvent(mode, level, success, LimitedTime(TimeName::LevelPlayTime), parameters);
}

void LogEvent_UserInfo() {
    using namespace UserData;
    // Looks for an exact match: level 20 sends the snapshot and level 21 does not. Nothing records
    // that it was sent, so a second call at level 20 sends it again.
    if (std::ranges::count(kSnapshotLevels, RegularLevel()) == 0) return;
    // Needs a live PreloadManager, unlike IsBootFinished, which copes without one.
    const char* performance = PreloadManager::Instance()->isLowPerformanceDevice ? "Low" : "High";
    const EventParams parameters{
        {"level_order", RegularLevel()},
        {"download_level_time_avg", DownloadLevelTimeAvg()},
        {"downloaded_level_count", DownloadedLevelCount()},
        {"download_level_list_time_avg", DownloadLevelListTimeAvg()},
        {"downloaded_level_list_count", DownloadedLevelListCount()},
        {"rc_game_time_avg", RCGameTimeAvg()},
        {"rc_real_time_avg", RCRealTimeAvg()},
        {"fetch_rc_count", FetchRCCount()},
        {"first_preload_time_avg", FirstPreloadTimeAvg()},
        {"first_preload_count", FirstPreloadCount()},
        {"preload_time_avg", PreloadTimeAvg()},
        {"preload_count", PreloadCount()},
        {"online_time", GetOnlineTime()},
        {"offline_time", GetOfflineTime()},
        {"session_count_all_versions", SessionCountAllVersions()},
        {"session_count_this_version", SessionCountThisVersion()},
        {"get_all_versions", GetAllVersionsAsString()},
        {"settings", Joined(Music(), Sound(), Haptic(), DarkMode(), ColorBlindMode())},
        {"user_rate", UserRate()},
        {"aws_level_download_counters", JoinAsText(GetAWSLevelDownloadCounter(), kSeparator)},
        {"device_performance", Joined(performance, Device::Get().systemMemoryMb)},
        {"notification_status", EnumName(SDKManager::Notification::GetPermissionStatus())},
        {"app_lang_country",
         Joined(SDKManager::Localization::GetLanguage(), SDKManager::Advertisement::Privacy::GetCountryCode())},
        {"has_no_ads", SDKManager::UserData::HasNoAds()},
    };
    Analytics::LogEvent(EventName::UserInfo, parameters);
}

void LogEvent_Explorer() {
    using namespace UserData;
    const auto list = LevelListMechanism::Instance();
    // Fetched once, so the remaining days and hours come from the same check.
    const NextUpdateAvailabilityInfo update = list->CheckUpdateListTime();
    const EventParams parameters{
        {"level_order", RegularLevel()},
        {"explorer_level_order", ExplorerLevel()},
        {"regular_to_explorer", RegularToExplorerCount()},
        {"explorer_to_regular", ExplorerToRegularCount()},
        {"lets_go_count", LetsGoCount()},
        {"is_explorer", IsExplorer()},
        {"current_interval_date", list->GetMyIntervalDate().ToText(kDatePattern)},
        {"regular_to_explorer_date", RegularToExplorerDate().ToText(kDatePattern)},
        {"explorer_to_regular_date", ExplorerToRegularDate().ToText(kDatePattern)},
        {"first_install_date", FirstInstallTime().ToText(kDatePattern)},
        {"last_session_start", LastSessionStart().ToText(kDatePattern)},
        {"remaining_time", Joined(update.remainingDays, update.remainingHours)},
        {"level_lists",
         Joined(LevelListMechanism::levelListName(), DownloadedLevelListCount(), list->regularLevelList.Count())},
    };
    Analytics::LogEvent(EventName::Explorer, parameters);
}

void LogEvent_Mission(const Mission& mission) {
    const int target = mission.GetRewardTarget();
    // The tier is sent one higher, so tier 0 goes out as 1. Progress is capped at the target: 12
    // of 10 is sent as "10/10", while the total progress is not capped and includes the temporary
    // part.
    const EventParams parameters{
        {"day_of_year", mission.dayOfYear},
        {"mission_type", EnumName(mission.missionType)},
        {"mission_completed", mission.IsCompleted()},
        {"mission_tier", mission.GetTier() + 1},
        {"mission_progress", Joined(std::min(mission.GetRewardProgress(), target), target)},
        {"mission_total_progress", mission.totalProgress + mission.tempProgress},
        {"mission_targets", JoinAsText(mission.rewardTargets, kSeparator)},
    };
    Analytics::LogEvent(EventName::Mission, parameters);
}

void LogEvent_LikeStatus(bool liked) {
    EventParams parameters = DescribePreviousLevel();
    // A dislike is -1 and not 0, so the sum of the values is likes minus dislikes.
    parameters.emplace_back("like_status", liked ? 1 : -1);
    Analytics::LogEvent(EventName::LikeStatus, parameters);
}

void LogEvent_Share(bool isVideo, const std::string& result, const std::string& target) {
    EventParams parameters = DescribePreviousLevel();
    // Result and target go out as they were given, so the caller has to keep them within the
    // length a value may have.
    parameters.insert(parameters.end(), {{"is_video", isVideo}, {"share_result", result}, {"share_target", target}});
    Analytics::LogEvent(EventName::Share, parameters);
}

// Takes its context from UserData alone and touches neither the screens nor the level list.
void LogEvent_NotificationReturn(int whichID, int order) {
    Analytics::LogEvent(EventName::Notification, {{"notification_id", whichID},
                                                  {"notification_order", order},
                                                  {"session_count_all_versions", UserData::SessionCountAllVersions()},
                                                  {"session_count_this_version", UserData::SessionCountThisVersion()},
                                                  {"level_order", UserData::RegularLevel()}});
}

void LogEvent_FirstSessionRCFetch() {
    // Lets through a session count of 0 or 1, and only with a true fetch status. It keeps no
    // record either, so a repeated call in that session sends the event again.
    if (UserData::SessionCountAllVersions() > 1 || !SDKManager::FirebaseSDK::RemoteConfig::FetchStatus()) return;
    Analytics::LogEvent(EventName::FirstSessionRCFetch, {{"rc_game_time_avg", UserData::RCGameTimeAvg()},
                                                         {"rc_real_time_avg", UserData::RCRealTimeAvg()}});
}

void LogEvent_CurrencyChange(const std::string& currency, int difference, int finalValue,
                             GameCurrencyChangeReason reason, GameCurrencyChangeType type) {
    // The screen is described now, so a popup opened or closed before this call changes the place
    // that is reported.
    Analytics::LogGameCurrencyChangeEvent(DescribeScreen(), currency, difference, finalValue,
                                          Format("{}_{}", reason, type));
}

void AddFoundHiddenObject(GameMode mode, int index, bool isHintUsed, bool isVisible, bool isZoomed, bool isScan) {
    // Other modes are ignored, since the level events read only the regular records. The time is
    // taken from the play clock here, so the call belongs at the moment of the find. The record is
    // filled by position, and swapped flags would compile unnoticed.
    if (mode != GameMode::Regular) return;
    UserData::AddFoundHiddenObjects(
        {index, isHintUsed, LimitedTime(TimeName::LevelPlayTime), isVisible, isZoomed, isScan});
}

void AddMissClick(GameMode mode, Vec2 position) {
    if (mode == GameMode::Regular) UserData::AddMissClickRegular({position});
}

// Logging a level's end leaves its finds stored. Without this call and ResetMissClickData, the
// next level's events could carry them along.
void ResetFoundHiddenObjectsData(GameMode mode) {
    if (mode == GameMode::Regular) UserData::ResetAllFoundHiddenObjectsDataRegular();
}

void ResetMissClickData(GameMode mode) {
    if (mode == GameMode::Regular) UserData::ResetAllMissClicksRegular();
}

}  // namespace Plix::AnalyticsController
