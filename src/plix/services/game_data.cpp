/*
 * Waits at boot for the remote config, then copies its values into the one shared RemoteValues
 * record. Init starts the wait as a sequence, which polls FetchStatus until one of its conditions
 * holds, calls AssignValues and sets isInitialized. A fetch that is reported later reaches
 * UpdateValues, which announces it on the hub and to the SDKs but does not read the values again.
 * The Timer and InternetChecker instances have to exist before Init, since the wait uses both.
 */
#include "plix/services/game_data.h"

#include <algorithm>

#include "brenic/admin/super_user.h"
#include "brenic/data/remote_config/rc.h"
#include "engine/core/format.h"
#include "engine/runtime/device.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/services/actions.h"
#include "plix/services/internet_checker.h"
#include "plix/services/sdk/analytics_controller.h"
#include "plix/services/sdk/sdk_manager.h"
#include "plix/services/timer.h"

namespace Plix {
namespace {

namespace RC = Kleb::Brenic::GameData::RC;
namespace Firebase = SDKManager::FirebaseSDK;
using Kleb::Brenic::GameData::RemoteConfigManager;

/// Offline, the wait ends after this many seconds.
constexpr float kOfflineWait = 2;
// The hub events, the time log and GetMultipleTime all get this same name, so it has to stay the
// same for all of them.
constexpr const char* kProcess = "GameData";

float SecondsWaited() { return Timer::Instance()->GetElapsedTime(ApplicationTime::GameData); }

/// Play cannot do without its records, so one that is missing or makes no sense gives way to the shipped one.
template <class Record>
Record ReadPlayRecord(std::string_view key) {
    const auto record = RemoteConfigManager::GetJsonClass<Record>(key);
    if (record && record->IsWellFormed()) return *record;
    Logger::Log(LogType::Warning, LogTopic::GAMEDATA, Format("{} is not usable; the shipped value applies", key));
    // Each key read this way needs a shipped value that parses as Record and is well formed as it
    // stands, because both value() calls count on it and IsWellFormed is not asked again.
    return Kleb::Brenic::BrenicJson::Deserialize<Record>(RemoteConfigManager::GetShippedValue(key).value()).value();
}

}  // namespace

Ref<SceneObject>& GameData::AdminBar() {
    // The local type gives this reference a Static entry of its own, apart from any other
    // reference to a scene object.
    struct Slot {
        Ref<SceneObject> bar;
    };
    return Static<Slot>().bar;
}

bool GameData::IsAdmin() {
    // The bar is tested before it is used, since it may not have been set; a bar that is hidden
    // does not count.
    return Kleb::Brenic::Admin::SuperUser::IsActive() || (AdminBar() && AdminBar()->IsActiveInHierarchy()) ||
           IsTestBuild();
}

// Counts the dots: "1.4.2" has two and is a test build, "1.4" has one and is not.
bool GameData::IsTestBuild() { return std::ranges::count(Device::Get().version, '.') > 1; }

void GameData::OnEnable() { Listen(SDKManager::Actions::OnRemoteConfigFetched, {this, &GameData::UpdateValues}); }

void GameData::Init() {
    StartSequence(WaitForFetch());
    AddListener();
}

void GameData::AddListener() {
    // HandOver copies the listeners of this moment, so OnEnable must have subscribed UpdateValues
    // before this runs. A listener that joins the event afterwards is not reached through this
    // callback.
    RemoteConfigManager::AddFetchListener(SDKManager::Actions::OnRemoteConfigFetched.HandOver());
}

Sequence GameData::WaitForFetch() {
    // SecondsWaited reads this timer, so it has to start before the first poll and may be removed
    // only after the game time has been sampled.
    Timer::Instance()->StartTimer(ApplicationTime::GameData);
    Actions::OnProcessStarted(kProcess);
    Timer::LogTimeSpent(LogTimeState::Start, kProcess);

    co_await WaitUntil([this] { return FetchStatus(); });
    // Only a fetch that came in time is sampled; waits that ended for another reason would distort
    // the averages.
    if (_wasFetchedInTime) {
        // A negative reading is counted as 0.
        UserData::RCRealTimeAvg.AddSample(std::max(Timer::GetMultipleTime(kProcess), 0.0f));
        UserData::RCGameTimeAvg.AddSample(SecondsWaited());
    }
    Actions::OnProcessFinished(kProcess);
    Timer::Instance()->RemoveTimer(ApplicationTime::GameData);
    Timer::LogTimeSpent(LogTimeState::End, kProcess);

    // Runs however the wait ended, and before isInitialized is set, because others take that flag
    // as the sign that the values are there.
    AssignValues();
    AnalyticsController::LogEvent_FirstSessionRCFetch();
    Logger::Log(LogTopic::GAMEDATA, "GameData assigned");
    isInitialized = true;
}

bool GameData::FetchStatus() {
    // Kept in a member because WaitForFetch and CoroutineUpdateValues ask for it after the last
    // poll.
    _wasFetchedInTime = Firebase::RemoteConfig::FetchStatus();
    // From the second session of a version on, the first poll already ends the wait. In a first
    // session without a fetch, it ends at 6 seconds when online, but just after 2 when offline.
    const std::pair<bool, const char*> conditions[] = {
        {UserData::SessionCountThisVersion() > 1, "It's not the first session in this version"},
        {_wasFetchedInTime, "RC fetched"},
        {SecondsWaited() >= maxTime, "Time is up"},
        {!InternetChecker::Instance()->isConnected && SecondsWaited() > kOfflineWait, "No internet connection"},
    };
    bool isOver = false;
    // There is no early exit, so each reason that holds is logged, not just the first.
    for (const auto& [holds, reason] : conditions) {
        if (holds) Logger::Log(LogTopic::GAMEDATA, reason);
        isOver |= holds;
    }
    return isOver;
}

void GameData::AssignValues() {
    using namespace Firebase::RemoteConfig;
    // The initializers must keep the order in which RemoteValues declares its fields. Two keys
    // differ from their fields: PLIX_level_complexity fills PLIX_complexity_of_level, and
    // PLIX_zoom_drag_features fills PLIX_zoom_and_drag_features. The level timeline and the log
    // manager pass a default-built record along instead of going through ReadPlayRecord.
    Values() = {
        .PLIX_bundle_edit_version = GetIntValue(RC::PLIX_bundle_edit_version),
        .PLIX_click_radius = GetFloatValue(RC::PLIX_click_radius),
        .PLIX_edited_bundle_IDs = GetStringOrJsonValue(RC::PLIX_edited_bundle_IDs),
        .PLIX_complexity_of_level = ReadPlayRecord<ComplexityOfLevel>(RC::PLIX_level_complexity),
        .PLIX_notification_pattern = GetStringOrJsonValue(RC::PLIX_notification_pattern),
        .PLIX_support_mail = GetStringOrJsonValue(RC::PLIX_support_mail),
        .PLIX_welcome_gift_level = GetIntValue(RC::PLIX_welcome_gift_level),
        .PLIX_bar_item_scale = GetIntValue(RC::PLIX_bar_item_scale),
        .PLIX_bar_item_rotation = ReadPlayRecord<RotatedBarItemDistribution>(RC::PLIX_bar_item_rotation),
        .PLIX_welcome_gift_hint_amount = GetIntValue(RC::PLIX_welcome_gift_hint_amount),
        .PLIX_start_pack_hint_amount = GetIntValue(RC::PLIX_start_pack_hint_amount),
        .PLIX_chest_hint_amounts = ReadPlayRecord<ChestRewards>(RC::PLIX_chest_hint_amounts),
        .PLIX_chest_interval = ReadPlayRecord<ChestInterval>(RC::PLIX_chest_interval),
        .PLIX_reward_multiplier = GetIntValue(RC::PLIX_reward_multiplier),
        .PLIX_rate_us_level = GetIntValue(RC::PLIX_rate_us_level),
        .PLIX_first_session_rate_us_level = GetIntValue(RC::PLIX_first_session_rate_us_level),
        .PLIX_no_ads_popup_level = GetIntValue(RC::PLIX_no_ads_popup_level),
        .PLIX_healthV2 = GetIntValue(RC::PLIX_healthV2),
        .PLIX_fail_ad = GetIntValue(RC::PLIX_fail_ad),
        .PLIX_banner_show = GetIntValue(RC::PLIX_banner_show),
        .PLIX_regular_level_timeline =
            RemoteConfigManager::GetJsonClass(RC::PLIX_regular_level_timeline, RegularLevelTimeline()),
        .PLIX_regular_level_list_variant = GetIntValue(RC::PLIX_regular_level_list_variant),
        .PLIX_log_manager = RemoteConfigManager::GetJsonClass(RC::PLIX_log_manager, LogManager()),
        .PLIX_mission_active = GetIntValue(RC::PLIX_mission_active),
        .PLIX_zoom_and_drag_features = ReadPlayRecord<ZoomAndDragFeatures>(RC::PLIX_zoom_drag_features),
        .PLIX_double_click_limits = ReadPlayRecord<DoubleClickLimits>(RC::PLIX_double_click_limits),
        .PLIX_frame_count_for_block_missclick = GetIntValue(RC::PLIX_frame_count_for_block_missclick),
        .PLIX_scan_version = GetIntValue(RC::PLIX_scan_version),
    };
}

void GameData::UpdateValues() { StartSequence(CoroutineUpdateValues()); }

Sequence GameData::CoroutineUpdateValues() {
    // A fetch can be reported while the wait is still on, when _wasFetchedInTime is not settled
    // yet.
    co_await WaitUntil([this] { return isInitialized; });
    // The values already come from this fetch, so there is nothing to announce. A fetch at second
    // 8, after the wait ended at 6, goes on.
    if (_wasFetchedInTime) co_return;

    const std::string userID = Device::Get().uniqueIdentifier;
    Actions::OnGameDataChangeAfterPreload(GameMode::Regular);
    Firebase::Analytics::SetUserProperty(UserPropertyName::UserID, userID);
    Firebase::Analytics::SetUserProperty(UserPropertyName::IsAdmin, ToText(IsAdmin()));
    Firebase::Crashlytics::SetCustomKey(CrashlyticsCustomKey::UserID, userID);
    Actions::OnGameDataChangeAfterPreload(GameMode::Regular);
}

}  // namespace Plix
