/*
 * Checks the game's clocks by moving time forward, either by running frames or by skipping the
 * clock, and comparing the seconds that were counted. The level clocks are driven by the events in
 * Actions alone: raising one closes the stretch of time before it and decides which clock gets the
 * next. Other tests compare the device with a server's clock and the internet checker with a
 * faulty probe; these run frames, because their answers arrive later.
 */
#include "plix/services/timer.h"

#include <gmock/gmock.h>

#include "engine/time/time.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/services/actions.h"
#include "plix/services/application_pause_controller.h"
#include "plix/services/internet_checker.h"
#include "support/running_phone.h"

namespace Plix {
namespace {

class Clocks : public Testing::RunningPhone {
protected:
    SceneObject* services = SceneObject::Create("Services");
    Timer* timer = services->AddComponent<Timer>();
};

TEST_F(Clocks, AShiftedGameClockKeepsRunning) {
    const auto daysAhead = [] { return (Timer::GetCurrentTime() - Timer::GetRealCurrentTime()).TotalDays(); };
    // The text has whole seconds, so the tenth added below keeps a clock that stands just short of
    // two seconds from reading 07:00:01.
    Timer::OverrideTime({2031, 5, 6, 7});
    RunSeconds(2);
    EXPECT_EQ(Timer::GetCurrentTime().AddSeconds(0.1).ToText(), "05/06/2031 07:00:02");

    // Without the cancel, the days would be added to the year set above. Three steps forward and
    // one back leave 3 - 1 = 2 days.
    Timer::CancelOverrideTime();
    for (const bool forward : {true, true, true, false}) Timer::OverrideTimeWithDay(forward);
    EXPECT_EQ(daysAhead(), 2);
}

TEST_F(Clocks, AStopwatchFollowsTheTimeScaleAndFiresOnce) {
    int fired = 0;
    // The callbacks add 100, 1 and 10, so the sum shows which of them ran and how often. A final 1
    // means that the second ran once and the others not at all. The third shares its key with the
    // second and is refused, leaving the running timer as it was.
    timer->StartTimer(ApplicationTime::AppStart, 0.1f, [&] { fired += 100; });
    timer->StartTimer(ApplicationTime::RewardedInAction, 5, [&] { ++fired; });
    timer->StartTimer(ApplicationTime::RewardedInAction, 1, [&] { fired += 10; });
    EXPECT_EQ(Logged("PLIX/TIME: Timer with key 'RewardedInAction' already exists."), 1);

    Time::SetTimeScale(2);
    RunSeconds(2.4);
    EXPECT_EQ(fired, 0);
    RunSeconds(3);
    EXPECT_EQ(fired, 1);
    // Firing removes the timer, so asking for its time afterwards gives -1 and a log line instead
    // of an elapsed time.
    EXPECT_EQ(timer->GetElapsedTime(ApplicationTime::RewardedInAction), -1);
    EXPECT_EQ(Logged("Timer with key 'RewardedInAction' not found."), 1);
}

TEST_F(Clocks, LevelClocksDivideTheTimeBetweenPlayPauseAndBackground) {
    using enum TimeName;
    // Lets the seconds pass first and raises the event then, so a number belongs to the stretch
    // that ends with its event.
    const auto after = [](double seconds, const HubEvent<>& event) {
        Clock::Skip(seconds);
        event();
    };
    after(0, Actions::OnSessionStart);
    after(1, Actions::OnLevelStart);
    after(2, Actions::OnZoomStart);
    after(3, Actions::OnZoomEnd);
    after(0, Actions::OnLevelPause);
    after(10, Actions::OnLevelResume);
    after(1200, Actions::OnAppHoldStart);
    after(20, Actions::OnAppHoldEnd);
    after(0, Actions::OnLevelSuccess);
    Clock::Skip(50);

    // Play is 2 + 3 seconds before the pause and 1200 after it, 1205 in all; zooming counts as
    // play too. With true as the second argument the result is capped at 999. The total is 1205 +
    // 10 + 20 = 1235, and the 50 seconds after the success are in none of the level clocks.
    EXPECT_EQ(Timer::GetTime(LevelPlayTime, false), 1205);
    EXPECT_EQ(Timer::GetTime(LevelPlayTime, true), 999);
    EXPECT_EQ(Timer::GetTime(LevelZoomTime, true), 3);
    EXPECT_EQ(Timer::GetTime(LevelInGamePauseTime, true), 10);
    EXPECT_EQ(Timer::GetTime(LevelAppHoldOrAdTime, true), 20);
    EXPECT_EQ(Timer::GetTime(LevelTotalTime, false), 1235);

    Actions::OnLevelStart();
    EXPECT_EQ(Timer::GetTime(LevelTotalTime, false), 0);
    // The session clock does not start again with a level: 1 second before it, 1235 in it and 50
    // after it make 1286.
    EXPECT_EQ(Timer::GetTime(SessionTime, false), 1286);
}

TEST_F(Clocks, LevelClocksCountRealSecondsAcrossAChangeOfDaylightSavingTimeOrZone) {
    Clock::SetTimeZone("Europe/Berlin");
    // One minute before Berlin leaves daylight saving time. Two minutes later the local clock has
    // gone from 02:59 to 02:01, so subtracting local times would give -3480 seconds instead of
    // 120.
    Clock::SetUtcNow({2030, 10, 27, 0, 59, 0, DateTimeKind::Utc});
    Actions::OnLevelStart();
    Clock::Skip(120);
    EXPECT_EQ(Timer::GetTime(TimeName::LevelPlayTime, false), 120);
    Clock::SetTimeZone("America/New_York");
    EXPECT_EQ(Timer::GetTime(TimeName::LevelPlayTime, false), 120);
    Clock::SetTimeZone("");
}

TEST_F(Clocks, AProcessClockLeavesOutTheBackgroundEvenDuringTheBoot) {
    // This component is what tells the clocks about the background. The 30 seconds there must not
    // be counted, and the time scale must be back at 1 after the return.
    services->AddComponent<ApplicationPauseController>();
    Actions::OnProcessStarted("Load");
    EXPECT_EQ(Timer::GetMultipleTime("Load"), -1);
    RunSeconds(1);
    Background(30);
    EXPECT_NEAR(Timer::GetMultipleTime("Load"), 1, 0.11);
    EXPECT_EQ(Time::TimeScale(), 1);
}

TEST_F(Clocks, MeasurementsAreDescribed) {
    using enum LogTimeState;
    // The texts are compared exactly, and the spaces around the name differ from case to case. A
    // flag reads the time and lets the measurement go on; an end removes it, so a second end finds
    // nothing started.
    EXPECT_EQ(Timer::LogTimeSpent(Flag, "A"), "LogTimeSpent(A) not started");
    Clock::SetUtcNow({2030, 1, 1, 12, 30, 0, DateTimeKind::Utc});
    EXPECT_EQ(Timer::LogTimeSpent(Start, "A"), "LogTimeSpent ( A ) Started 0 sec");
    Clock::Skip(1.5);
    EXPECT_EQ(Timer::LogTimeSpent(Flag, "A"), "LogTimeSpent ( A ) Flagged 1.50 sec");
    EXPECT_EQ(Timer::LogTimeSpent(End, "A"), "LogTimeSpent(A) Ended 1.50 sec");
    EXPECT_EQ(Timer::LogTimeSpent(End, "A"), "LogTimeSpent ( A ) not started");
}

TEST_F(Clocks, TheDeviceClockIsComparedWithAServers) {
    const auto isAutomatic = [&](const char* key, const char* value) {
        Settings::Set(key, value);
        const auto answer = timer->IsDeviceTimeAutomaticAsync();
        RunUntil([&] { return answer.IsDone(); });
        return answer.Get();
    };
    // A server 70 seconds behind is too far off, one 50 seconds ahead is still accepted. Without
    // an answer from a server the result is false as well, and that case is logged.
    EXPECT_FALSE(isAutomatic("server.clock_offset", "-70"));
    EXPECT_TRUE(isAutomatic("server.clock_offset", "50"));
    EXPECT_FALSE(isAutomatic("network", "off"));
    EXPECT_EQ(Logged("PLIX/INTERNET: IsDeviceTimeAutomaticAsync: "), 1);
}

TEST_F(Clocks, TheInternetCheckerAnnouncesEachChangeOnceAndCountsTheSeconds) {
    std::vector<bool> changes;
    Actions::OnInternetStatusChanged += [&](bool isConnected) { changes.push_back(isConnected); };
    services->AddComponent<InternetChecker>()->Init();
    // The probes go out on whole seconds; a fault that changed then would race the probe on its way to the server.
    RunSeconds(0.5);
    // A captive portal answers 200.
    for (const char* fault : {"none", "200", "none", "stall"}) {
        Settings::Set("server.probe.fault", fault);
        RunSeconds(10);
    }
    EXPECT_THAT(changes, testing::ElementsAre(true, false, true, false));

    // Going to the background moves the counted seconds into UserData and sets the running counter
    // to zero. The two sums below add up to 26 + 14.5 = 40.5, the half second and the four
    // stretches of ten.
    Actions::OnAppHoldStart();
    EXPECT_EQ(InternetChecker::onlineTime(), 0);
    // Online from the first answer until the probe after the portal, and from the probe after it until the probe
    // after the stall has timed out.
    EXPECT_NEAR(UserData::GetOnlineTime(), 26, 1);
    EXPECT_NEAR(UserData::GetOfflineTime(), 14.5, 1);
}

}  // namespace
}  // namespace Plix
