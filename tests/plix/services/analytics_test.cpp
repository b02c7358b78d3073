/*
 * Checks the events the game sends for a level's start, its end and a like, along with the limits
 * placed on event names and parameters. The tests bring the game or its stored progress into a
 * known state, trigger an event by playing or by calling AnalyticsController directly, and read it
 * back as JSON through Events. Found objects and misses collect in the controller during a level
 * and go out with its end event.
 */
#include <gmock/gmock.h>

#include "engine/core/format.h"
#include "engine/time/time.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/gameplay/playing_game.h"
#include "plix/level/list/level_list_mechanism.h"
#include "plix/services/sdk/analytics_controller.h"
#include "plix/services/sdk/sdk_manager.h"

namespace Plix {
namespace {

using nlohmann::json;

class GameAnalytics : public PlayingGame {
protected:
    GameAnalytics() { Settings::Set("permission.notifications", "denied"); }
};

TEST_F(GameAnalytics, AWonLevelSendsItsStartAndItsEnd) {
    Play();
    // Read before the win, because winning can move the player on to another level.
    const std::string id = LevelListMechanism::Instance()->GetCurrentLevelInfo().levelID;
    const int targets = Targets();
    Miss();
    // Stays away longer than the upper bound of 15 checked for "dur", so counting the background
    // time would fail the test.
    Background(20);
    Win();

    ASSERT_EQ(Events("level_start").size(), 1u);
    const json start = Events("level_start")[0];
    const json end = Events("level_advanced").at(0);
    for (const char* key : {"level_list_version", "current_hint_count", "mission_tracker", "level_categories",
                            "level_type", "found_type_0", "found_type_1", "found_ho_times_0", "found_ho_times_1"}) {
        EXPECT_TRUE(start.contains(key) && end.contains(key)) << key;
    }
    EXPECT_EQ(start["mode"], "Regular");
    EXPECT_EQ(start["id"], kOrdinaryLevel);
    EXPECT_EQ(start["level_id"], id);
    EXPECT_EQ(start["level_ho_count"], targets);
    EXPECT_EQ(start["level_details"], "0/0/0/3/0/0/0/0");
    EXPECT_EQ(start["found_ho_indexes_0"], "None");

    EXPECT_EQ(end["status"], 1);
    EXPECT_THAT(end["dur"].get<float>(), testing::AllOf(testing::Gt(1), testing::Lt(15))) << "without the background";
    EXPECT_EQ(end["found_ho_count"], targets);
    EXPECT_THAT(end["found_ho_indexes_0"], testing::StartsWith("0/1/2/"));
    // Matches exactly one position with two decimals, such as "(12.34, -5.67)", in line with the
    // single miss above.
    EXPECT_THAT(end["miss_click_positions"], testing::MatchesRegex(R"(\(-?[0-9]+\...\, -?[0-9]+\...\))"));
    EXPECT_EQ(end["miss_click_count"], 1);
    EXPECT_EQ(end["fail_reason"], "None");
    for (const char* key : {"used_hint_count", "rewarded_count", "zoom_duration"}) EXPECT_EQ(end[key], 0) << key;
    EXPECT_EQ(Logged("Event is logged: level_advanced ([{\"key\":\"mode\""), 1);
    EXPECT_EQ(Logged("is more than"), 0);
    EXPECT_EQ(UserData::TotalStreak(), 0);
}

TEST_F(GameAnalytics, ALostLevelSplitsItsFindsAndKeepsTheStreaks) {
    Play();
    UserData::TotalStreak.Set(4);
    // Two finds more than fit the first parameter: indexes 0 to 14 go to "found_ho_indexes_0",
    // while 15 and 16 spill into "found_ho_indexes_1". Their differing flags give the types 7 and
    // 9.
    for (int i = 0; i < 17; ++i)
        AnalyticsController::AddFoundHiddenObject(GameMode::Regular, i, true, i == 15, true, i == 16);
    // 1200 seconds is past the cap, so "dur" must read 999.
    Clock::Skip(1200);
    AnalyticsController::LogEvent_Level(EventName::LevelEnd, false);

    const json end = Events("level_advanced").at(0);
    EXPECT_EQ(end["status"], -1);
    EXPECT_EQ(end["dur"], 999);
    EXPECT_EQ(end["fail_reason"], "OutOfLives");
    EXPECT_EQ(end["found_ho_indexes_1"], "15/16");
    EXPECT_EQ(end["found_type_1"], "7/9");
    EXPECT_THAT(end["mission_tracker"], testing::EndsWith("/0/0"));
    EXPECT_EQ(UserData::TotalStreak(), 4);
}

TEST_F(GameAnalytics, ALikeAfterTheLastRegularWinNamesThatLevel) {
    Boot();
    const auto list = LevelListMechanism::Instance();
    const int count = list->regularLevelList.Count();
    // A like concerns the level just won, one below the stored progress. With the progress at
    // count, that is index count - 1, the last regular level.
    UserData::RegularLevel.Set(count);
    AnalyticsController::LogEvent_LikeStatus(false);
    // Has to come after the first event: from here on a like belongs to the explorer list, where
    // progress 1 means index 0.
    UserData::ExplorerLevel.Set(1);
    AnalyticsController::LogEvent_LikeStatus(true);

    const auto likes = Events("LikeStatus");
    EXPECT_EQ(likes.at(0)["level_id"], list->regularLevelList.levels.back().levelID);
    EXPECT_EQ(likes.at(0)["level_order"], count - 1);
    EXPECT_EQ(likes.at(0)["like_status"], -1);
    EXPECT_EQ(likes.at(1)["level_id"], list->explorerLevelList.levels.front().levelID);
}

TEST_F(GameAnalytics, TheQualityCheckCountsUtf16Units) {
    using SDKManager::FirebaseSDK::Analytics::CheckEventQuality;
    // The emoji takes two UTF-16 units, so the text has exactly 100. It is 102 bytes in UTF-8 and
    // 99 code points: counting bytes would reject it here, and counting code points would let the
    // longer text below pass.
    const std::string fits = std::string(98, 'x') + "\U0001F50D";
    EventParams parameters(25, {std::string(40, 'k'), fits});
    CheckEventQuality(std::string(40, 'n'), parameters);
    EXPECT_EQ(Logged("is more than"), 0);

    // This parameter is the 26th, its key has 41 characters and its value 101 units. With the
    // longer event name, each of the four limits is exceeded by one, and each must be reported
    // once.
    parameters.emplace_back(std::string(41, 'k'), fits + "x");
    CheckEventQuality(std::string(41, 'n'), parameters);
    for (const char* finding : {"name is", "param count is", "param key is", "param value is"}) {
        EXPECT_EQ(Logged(Format("Event {} more than", finding)), 1) << finding;
    }
}

}  // namespace
}  // namespace Plix
