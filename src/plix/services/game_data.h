#pragma once

#include <optional>
#include <string>
#include <vector>

#include "plix/gameplay/remote_records.h"
#include "plix/level/list/level_timeline.h"
#include "plix/services/hub_event.h"

namespace Plix {

/// When the log file is uploaded without being asked for.
struct LogManager {
    /// The most uploads in one run.
    int autoCatchCounter = 3;
    /// An error that contains one of these starts no upload.
    std::vector<std::string> excludedLogStrings;

    void DescribeJson(auto& fields) {
        fields("autoCatchCounter", autoCatchCounter);
        fields("excludedLogStrings", excludedLogStrings);
    }
};

/// The game's remote values. The records of play are always well formed once they have been read.
struct RemoteValues {
    int PLIX_bundle_edit_version = 0;
    float PLIX_click_radius = 0;
    /// Level ids, separated by commas.
    std::string PLIX_edited_bundle_IDs;
    ComplexityOfLevel PLIX_complexity_of_level;
    /// JSON, for NotificationPattern.
    std::string PLIX_notification_pattern;
    std::string PLIX_support_mail;
    int PLIX_welcome_gift_level = 0;
    int PLIX_bar_item_scale = 0;
    RotatedBarItemDistribution PLIX_bar_item_rotation;
    int PLIX_welcome_gift_hint_amount = 0;
    int PLIX_start_pack_hint_amount = 0;
    ChestRewards PLIX_chest_hint_amounts;
    ChestInterval PLIX_chest_interval;
    int PLIX_reward_multiplier = 0;
    int PLIX_rate_us_level = 0;
    int PLIX_first_session_rate_us_level = 0;
    int PLIX_no_ads_popup_level = 0;
    int PLIX_healthV2 = 0;
    int PLIX_fail_ad = 0;
    int PLIX_banner_show = 0;
    RegularLevelTimeline PLIX_regular_level_timeline;
    int PLIX_regular_level_list_variant = 0;
    LogManager PLIX_log_manager;
    int PLIX_mission_active = 0;
    ZoomAndDragFeatures PLIX_zoom_and_drag_features;
    DoubleClickLimits PLIX_double_click_limits;
    int PLIX_frame_count_for_block_missclick = 0;
    int PLIX_scan_version = 0;
};

/// Waits a bounded time for the first remote fetch of a version, and then reads the game's remote values once. They
/// stay as they are for the rest of the run, whatever is fetched later.
///
///     const float radius = GameData::Values().PLIX_click_radius;
class GameData : public HubListener, public SingleInstance<GameData> {
public:
    /// The longest wait, in seconds.
    static constexpr float maxTime = 6;

    bool isInitialized = false;

    static RemoteValues& Values() { return Static<RemoteValues>(); }
    /// Admin mode, the in-game admin bar, or a test build.
    static bool IsAdmin();
    /// Its version has at least three numbers.
    static bool IsTestBuild();
    /// The in-game admin bar puts itself here.
    static Ref<SceneObject>& AdminBar();

    void Init();
    static void AssignValues();

protected:
    void OnCreate() override { SetInstance(this); }
    void OnEnable() override;

private:
    void AddListener();
    Sequence WaitForFetch();
    /// Whether the wait is over.
    bool FetchStatus();
    void UpdateValues();
    Sequence CoroutineUpdateValues();

    bool _wasFetchedInTime = false;
};

}  // namespace Plix
