/*
 * Pins down how player data is kept in Prefs: the text each value is stored as, what an absent or
 * malformed entry reads as, and how capped logs, averages and the period of infinite lives are
 * worked out. The tests write through the accessors, in places restart the engine so that values
 * have to come back from storage, and then compare the accessor or the raw Prefs text. Those about
 * infinite lives move Clock by hand, to show that what is left follows elapsed time and not the
 * zone or a clock put back.
 */
#include "plix/gameplay/data/user_data.h"

#include <functional>

#include "engine/storage/prefs.h"
#include "engine/time/time.h"
#include "support/running_engine.h"

namespace Plix::UserData {
namespace {

using SavedData = Testing::RunningEngine;

TEST_F(SavedData, AbsentAndMalformedEntriesReadAsTheirDefaults) {
    // The first pass reads untouched storage, the second the damaged entries, and both must give
    // the same defaults.
    for (const bool damaged : {false, true}) {
        if (damaged) {
            for (const auto key : {Keys::RegularSavedLevel, Keys::AWSLevelDownloadCounter, Keys::FirstInstallTime,
                                   Keys::InfiniteHealthEndTime, Keys::FoundHiddenObjects, Keys::SavedDailyMission,
                                   Keys::DifferenceTime, Keys::CurrentTimeScale, Keys::OverrideTime}) {
                // The text begins with a good number, so a reader that kept what it had parsed so
                // far would be caught, for instance by a download counter starting with 1 instead
                // of ten zeros.
                Prefs::SetString(key, "1,x");
            }
            // Well-formed JSON of the wrong shape: the position is a number where an object with x
            // and y is stored.
            Prefs::SetString(Keys::MissClickData, R"({"list":[{"position":3}]})");
            Prefs::SetInt(Keys::DarkMode, 2);
        }
        EXPECT_TRUE(Music() && Sound() && Haptic());
        EXPECT_FALSE(DarkMode());
        EXPECT_TRUE(RegularSavedLevel().empty());
        EXPECT_EQ(GetAWSLevelDownloadCounter(), std::vector<int>(10));
        EXPECT_EQ(FirstInstallTime(), DateTime());
        EXPECT_EQ(InfiniteHealth(), 0);
        EXPECT_TRUE(GetAllFoundHiddenObjectsRegular().empty());
        EXPECT_TRUE(GetAllMissClicksRegular().empty());
        EXPECT_FALSE(SavedDailyMission());
        EXPECT_EQ(DifferenceTime(), TimeSpan());
        EXPECT_EQ(CurrentTimeScale(), 1);
        EXPECT_EQ(OverrideTime(), DateTime::Now());
    }
}

TEST_F(SavedData, KeepsTheStoredForms) {
    RegularSavedLevel.Set({4, 0, 17});
    FirstInstallTime.Set({2026, 3, 7, 9, 5, 1});
    // The first value set wins, so this second date must leave no trace in the checks below.
    FirstInstallTime.Set({2027, 1, 1});
    AddFoundHiddenObjects({.index = 3, .time = 12.1f, .isVisible = true});
    AddMissClickRegular({{1.5f, -0.25f}});
    // Counter 8 is the ninth of ten, as the stored text below shows.
    IncreaseAWSLevelDownloadCounter(8);
    for (const char* version : {"1.0", "1.1", "1.0"}) AddVersion(version);
    RestartEngine();

    EXPECT_EQ(Prefs::GetString("PLIX_RegularSavedLevel"), "4,0,17");
    // The month has no leading zero while day, hour, minute and second have two digits. Saved
    // entries hold this form, so it has to stay readable.
    EXPECT_EQ(Prefs::GetString("PLIX_FirstInstallTime"), "2026-3-07 09:05:01");
    EXPECT_EQ(FirstInstallTime(), DateTime(2026, 3, 7, 9, 5, 1));
    EXPECT_EQ(
        Prefs::GetString("PLIX_FoundHiddenObjects"),
        R"({"list":[{"index":3,"isHintUsed":false,"time":12.1,"isVisible":true,"isZoomed":false,"isScan":false}]})");
    EXPECT_EQ(Prefs::GetString("PLIX_MissClickData"), R"({"list":[{"position":{"x":1.5,"y":-0.25}}]})");
    EXPECT_EQ(Prefs::GetString("PLIX_AWSLevelDownloadCounter"), "0,0,0,0,0,0,0,0,1,0");
    EXPECT_EQ(GetAllVersionsAsString(), "1.0,1.1");
}

TEST_F(SavedData, LevelLogsKeepTheirFirstRecordsUntilTheLevelIsReset) {
    // One more than the 30 finds that are kept and far more than the 5 misses. What comes after
    // the limit is dropped, so the last entries are find 29 and miss 4.
    for (int i = 0; i < 31; ++i) {
        AddFoundHiddenObjects({.index = i});
        AddMissClickRegular({{i, 0}});
    }
    RegularSavedLevel.Set({1});
    RegularMistakeCount.Set(2);
    RegularFreeMistakeCount.Set(1);
    EXPECT_EQ(GetAllFoundHiddenObjectsRegular().back().index, 29);
    EXPECT_EQ(GetAllMissClicksRegular().back().position.x, 4);
    // Two mistakes, one of them free, cost one life.
    EXPECT_EQ(RegularLostLives(), 1);

    RegularResetSavedLevel();
    EXPECT_EQ(Prefs::GetString("PLIX_FoundHiddenObjects"), R"({"list":[]})");
    EXPECT_TRUE(GetAllMissClicksRegular().empty());
    EXPECT_EQ(RegularFreeMistakeCount(), 0);
}

TEST_F(SavedData, AveragesCountTheirOwnSamples) {
    // In the first session of a version the preload samples go to the first-preload average, which
    // is why PreloadCount stays at 0 below.
    SessionCountThisVersion.Set(1);
    for (const float seconds : {2.0f, 4.0f, 0.0f}) {
        DownloadLevelTimeAvg.AddSample(seconds);
        DownloadLevelListTimeAvg.AddSample(seconds);
        RCRealTimeAvg.AddSample(seconds);
        RCGameTimeAvg.AddSample(2 * seconds);
        PreloadTimeAvg.AddSample(seconds);
    }
    // This average leaves out the zero sample, (2 + 4) / 2 = 3, while the level list's average
    // counts it, (2 + 4 + 0) / 3 = 2.
    EXPECT_EQ(DownloadLevelTimeAvg(), 3);
    EXPECT_EQ(DownloadLevelListTimeAvg(), 2);
    // Real and game time each got three samples, yet the fetches count as three and not six.
    EXPECT_EQ(FetchRCCount(), 3);
    EXPECT_EQ(RCGameTimeAvg(), 4);
    EXPECT_EQ(FirstPreloadTimeAvg(), 2);
    EXPECT_EQ(PreloadCount(), 0);
}

TEST_F(SavedData, InfiniteLivesChainWhileTheyRunAndStartAfreshAfterwards) {
    AddInfiniteHealth(10);
    AddInfiniteHealth(15);
    EXPECT_NEAR(InfiniteHealth(), 25 * 60, 1);

    Clock::Skip(2 * 3600);
    EXPECT_EQ(InfiniteHealth(), 0);
    // Added to the old end, these minutes would be over already: 25 + 15 = 40 minutes against the
    // two hours skipped.
    AddInfiniteHealth(15);
    EXPECT_NEAR(InfiniteHealth(), 15 * 60, 1);
}

/// A period of 15 minutes while phones' clocks and zones do what they do: it lasts 15 minutes of real time.
TEST_F(SavedData, InfiniteLivesLastInRealTimeWhateverTheClockAndTheZoneDo) {
    const auto setZone = [](const char* zone) { return [=] { Clock::SetTimeZone(zone); }; };
    const auto putBackAWeek = [] { Clock::SetUtcNow(DateTime::UtcNow().AddDays(-7)); };
    struct Case {
        const char* what;
        const char* zone;
        DateTime began;
        std::function<void()> fiveMinutesLater;
        int secondsLeft;
    };
    // The start times are universal. New York's clocks go back at 06:00 and Berlin's go forward at
    // 01:00 on these dates, so a skip of five minutes from 2:30 before the hour crosses the
    // change.
    const Case cases[] = {
        {"west", "Pacific/Kiritimati", {2030, 6, 1, 10, 0, 0}, setZone("Pacific/Pago_Pago"), 600},
        {"east", "Pacific/Pago_Pago", {2030, 6, 1, 10, 0, 0}, setZone("Pacific/Kiritimati"), 600},
        {"into winter time", "America/New_York", {2030, 11, 3, 5, 57, 30}, [] {}, 600},
        {"into summer time", "Europe/Berlin", {2030, 3, 31, 0, 57, 30}, [] {}, 600},
        {"a clock that ran a week fast is put right", "UTC", {2030, 6, 8, 10, 0, 0}, putBackAWeek, 600},
        // Nothing tells how long the game was closed, so what was left when it closed is left, and no more.
        {"put back a week while closed",
         "UTC",
         {2030, 6, 8, 10, 0, 0},
         [&] {
             RestartEngine();
             putBackAWeek();
         },
         600},
        {"granted again, then put back a week while closed",
         "UTC",
         {2030, 6, 8, 10, 0, 0},
         [&] {
             // Ten minutes are left here, the grant makes them 25, and the next five leave 20,
             // which is 1200 seconds.
             AddInfiniteHealth(15);
             Clock::Skip(5 * 60);
             RestartEngine();
             putBackAWeek();
         },
         1200},
    };
    for (const auto& [what, zone, began, fiveMinutesLater, secondsLeft] : cases) {
        // A period still running would be extended by the grant below instead of starting at this
        // case's time.
        Prefs::DeleteKey(Keys::InfiniteHealthEndTime);
        Clock::SetTimeZone(zone);
        Clock::SetUtcNow(began);
        AddInfiniteHealth(15);
        Clock::Skip(5 * 60);
        fiveMinutesLater();
        EXPECT_EQ(InfiniteHealth(), secondsLeft) << what;
        RestartEngine();
        EXPECT_EQ(InfiniteHealth(), secondsLeft) << what << ", started again";
        Clock::Skip(secondsLeft - 1);
        EXPECT_EQ(InfiniteHealth(), 1) << what;
        Clock::Skip(1);
        EXPECT_EQ(InfiniteHealth(), 0) << what;
    }
    Clock::SetTimeZone("");
}

TEST_F(SavedData, AnEndedPeriodStaysEndedAndTheEndIsKeptInUniversalTime) {
    Clock::SetTimeZone("Europe/Berlin");
    Clock::SetUtcNow({2030, 6, 1, 10, 0, 0});
    AddInfiniteHealth(15);
    EXPECT_EQ(Prefs::GetString("PLIX_InfiniteHealthEndTime"), "2030-06-01 10:15:00");
    Clock::Skip(20 * 60);
    EXPECT_EQ(InfiniteHealth(), 0);
    RestartEngine();
    // The saved end now lies a week ahead again, and must not bring the ended period back to life.
    Clock::SetUtcNow(DateTime::UtcNow().AddDays(-7));
    EXPECT_EQ(InfiniteHealth(), 0);
    AddInfiniteHealth(15);
    EXPECT_EQ(InfiniteHealth(), 15 * 60);
    Clock::SetTimeZone("");
}

TEST_F(SavedData, AnEndSavedInLocalTimeByAnEarlierVersionIsReadAsSuch) {
    Clock::SetTimeZone("Europe/Berlin");
    Clock::SetUtcNow({2030, 6, 1, 10, 0, 0});
    Prefs::SetString(Keys::InfiniteHealthEndTime, "2030-06-01 12:15:00");
    EXPECT_EQ(InfiniteHealth(), 15 * 60);
    // Reading the old entry rewrites it in universal time: 12:15 in Berlin's summer is 10:15. From
    // then on a move to Tokyo cannot change its meaning.
    EXPECT_EQ(Prefs::GetString(Keys::InfiniteHealthEndTime), "2030-06-01 10:15:00");
    Clock::SetTimeZone("Asia/Tokyo");
    RestartEngine();
    Clock::SetUtcNow(DateTime::UtcNow().AddDays(-1));
    EXPECT_EQ(InfiniteHealth(), 15 * 60);
    Clock::SetTimeZone("");
}

}  // namespace
}  // namespace Plix::UserData
