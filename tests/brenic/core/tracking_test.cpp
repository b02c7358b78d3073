/*
 * Pauses, connection, orientation, sessions and weekday averages are followed through background
 * trips, scene changes and restarts. Background leaves the application for a number of seconds,
 * while a second argument to Launch is the gap before the next start. Saved values and recorded
 * events carry over from one Launch to the next within a test, so later expectations include what
 * earlier launches left behind.
 */
#include "brenic/core/tracking/app_pause_tracker.h"
#include "brenic/core/tracking/connection_listener.h"
#include "brenic/core/tracking/connection_tracker.h"
#include "brenic/core/tracking/orientation_manager.h"
#include "brenic/core/tracking/session_tracker.h"
#include "brenic/core/tracking/weekday_statistics.h"
#include "engine/runtime/application.h"
#include "engine/scene/scenes.h"
#include "engine/storage/prefs.h"
#include "engine/time/time.h"
#include "support/running_framework.h"

namespace Kleb::Brenic {
namespace {

using nlohmann::json;
using testing::ElementsAre;
using Tracking = Testing::RunningFramework;

constexpr double kMinute = 60;
constexpr double kDay = 24 * 3600;

TEST_F(Tracking, ATripToTheBackgroundBelongsToTheReasonAlreadySet) {
    Launch({{"debug", "on"}});
    std::vector<bool> edges;
    AppPauseTracker::AddPauseStateChangedListener([&](bool paused) { edges.push_back(paused); });
    AppPauseTracker::NotifyPause(PauseReason::Interstitial);
    AppPauseTracker::NotifyPause(PauseReason::Interstitial);
    // RewardedVideo was never set, so this resume changes nothing. It and the repeated pause above
    // account for the two "Trying to" lines.
    AppPauseTracker::NotifyResume(PauseReason::RewardedVideo);
    AppPauseTracker::NotifyPause(PauseReason::InAppRating);
    Background(30);
    // The background trip adds no reason of its own while others are set, and it makes no new edge
    // either.
    EXPECT_EQ(FlagNames(AppPauseTracker::PauseReason()), "Interstitial, InAppRating");
    EXPECT_EQ(Logged("LCYCLE: Trying to"), 2);
    // Resuming Internal clears both reasons at once and gives the first false. The next trip then
    // finds no reason set and makes its own pair of true and false.
    AppPauseTracker::NotifyResume(PauseReason::Internal);
    Background(30);
    RunFrames();
    EXPECT_THAT(edges, ElementsAre(true, false, true, false));

    Scenes::Load("Menu");
    RunFrames();
    Background(1);
    // The listener went away with the scene it was added in, so this trip leaves the count at 4.
    EXPECT_EQ(edges.size(), 4u);
}

TEST_F(Tracking, ConnectionTimeLeavesOutTheBackground) {
    Install();
    // Before the start no time has been gathered, and the ratio must be 0 and not the result of a
    // division by zero.
    EXPECT_EQ(ConnectionTracker::GetOfflineRatio(), 0);
    Application::Start();
    std::vector<bool> changes;
    ConnectionListener::AddListener([&](bool reachable) { changes.push_back(reachable); });
    Settings::Set("network", "off");
    RunSeconds(20);
    Background(10 * kMinute);
    RunFrames();
    EXPECT_THAT(changes, ElementsAre(false));
    // About 15 of the 20 seconds count as offline, which gives 0.75. Had the ten minutes in the
    // background been counted as offline, it would be 615 / 620, or about 0.99.
    EXPECT_NEAR(ConnectionTracker::GetOfflineRatio(), 0.75f, 0.01f);
    Launch();
    EXPECT_NEAR(ConnectionTracker::GetTotalOfflineTime(), 15, 0.2f);
}

TEST_F(Tracking, ALockedShapeIsNotTakenForTheConfiguration) {
    Install();
    Screen& screen = Screen::Get();
    // Set before Start, so that it belongs to the configuration that startup reads.
    screen.autorotateToLandscapeLeft = true;
    Application::Start();
    OrientationManager::SetAutoRotation(false);
    EXPECT_FALSE(screen.autorotateToLandscapeLeft);
    // A scene is loaded while rotation is locked. The false flags of that moment must not replace
    // the stored configuration, or the flag could not come back to true at the end.
    Scenes::Load("Menu");
    RunFrames();
    Settings::Set("auto_rotate", "off");
    OrientationManager::SetAutoRotation(true);
    EXPECT_FALSE(screen.autorotateToLandscapeLeft);
    // No further SetAutoRotation follows: the earlier request has to take effect by itself within
    // 1.1 seconds of the system setting being turned on.
    Settings::Set("auto_rotate", "on");
    RunSeconds(1.1);
    EXPECT_TRUE(screen.autorotateToLandscapeLeft);

    std::vector<ScreenOrientation> heard;
    OrientationManager::AddListener([&](ScreenOrientation orientation, Vec2) { heard.push_back(orientation); });
    std::swap(screen.width, screen.height);
    RunFrames(3);
    EXPECT_THAT(heard, ElementsAre(ScreenOrientation::LandscapeLeft));
}

TEST_F(Tracking, SessionsAndDaysGoOnAcrossRestarts) {
    Launch();
    EXPECT_TRUE(SessionTracker::IsFirstOpen());
    EXPECT_EQ(SessionTracker::LastBackgroundLength(), 0);
    RunSeconds(10);
    // A gap of 10 minutes continues the session and is not added to its length, which stays near
    // 10 seconds. The 31 minutes below start a second session.
    Launch({}, 10 * kMinute);
    EXPECT_FALSE(SessionTracker::IsNewSession());
    EXPECT_NEAR(SessionTracker::SessionLength(), 10, 1);

    Launch({}, 31 * kMinute);
    EXPECT_EQ(SessionTracker::GetSessionCount(), 2);
    EXPECT_NEAR(SessionTracker::PreviousSessionLength(), 10, 1);
    EXPECT_TRUE(Events("retention_1").empty());

    // The application is left during this pause, so the last user_force_quit names Interstitial as
    // its screen in place of Game.
    AppPauseTracker::NotifyPause(PauseReason::Interstitial);
    Launch({}, kDay);
    EXPECT_EQ(Events("retention_1").size(), 1u);
    EXPECT_EQ(SessionTracker::DailyTimeSpent(), 0);
    EXPECT_THAT(Events("first_week_daily_login"),
                ElementsAre(json{{"day", 0}, {"active_day", 1}}, json{{"day", 1}, {"active_day", 2}}));
    const json game = {{"screen", "Game"}};
    EXPECT_THAT(Events("user_force_quit"), ElementsAre(game, game, json{{"screen", "Interstitial"}}));
}

TEST_F(Tracking, OnlyTheForegroundCountsTowardsAnActiveDay) {
    Launch();
    int sessions = 0;
    SessionTracker::AddSessionStartListener([&] { ++sessions; });
    // The two absences lie on either side of 1800 seconds, so only the second one starts a
    // session.
    for (const double away : {1790, 1810}) {
        Background(away);
        RunFrames(2);
    }
    EXPECT_EQ(sessions, 1);
    EXPECT_LT(SessionTracker::TotalTimeSpent(), 2);
    // This hour passes in the foreground and counts. At 3601 seconds it is just past 60 minutes,
    // so both the 15 and the 60 minute events are due.
    Clock::Skip(3601);
    RunSeconds(3);
    EXPECT_EQ(std::pair(Events("Active_Day_15").size(), Events("Active_Day_60").size()), std::pair(1ul, 1ul));
}

TEST_F(Tracking, WeekdayStatisticsKeepTheLastTenLongSessions) {
    const DateTime monday(2030, 1, 7);
    // Eleven sessions of at least 5 follow for this Monday, counting this one. Ten are kept, so
    // this oldest one, with its length of 500, drops out. The later one of length 4 is too short
    // to be stored.
    WeekdayStatistics::Record(monday.AddMinutes(1), 500);
    for (int i = 0; i < 9; ++i) WeekdayStatistics::Record(monday.AddMinutes(600), 5);
    WeekdayStatistics::Record(monday.AddMinutes(1000), 45);
    WeekdayStatistics::Record(monday, 4);
    WeekdayStatistics::Record(monday.AddDays(6), 10);
    EXPECT_EQ(Prefs::GetString("BRX.SessionLength.Monday"), "5,5,5,5,5,5,5,5,5,45");
    // Start minutes are weighted by length: (9 * 5 * 600 + 45 * 1000) / 90 = 800, where a plain
    // mean would give 640.
    EXPECT_EQ(SessionTracker::GetAvgSessionStartMinute(DayOfWeek::Monday), 800);
    EXPECT_EQ(SessionTracker::GetAvgSessionStartMinute(DayOfWeek::Friday), 0);
    // Sunday adds a length of 10 at minute 0, so the total is 72000 / 100 = 720.
    EXPECT_EQ(SessionTracker::GetTotalAvgSessionStartMinute(), 720);
    EXPECT_THAT(SessionTracker::GetServiceLog(), testing::HasSubstr("\nmonday session start: 13:20\n"));
}

}  // namespace
}  // namespace Kleb::Brenic
