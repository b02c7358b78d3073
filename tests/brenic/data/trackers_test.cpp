/*
 * Checks what is counted while a player plays: ad revenue and its milestones, session summaries,
 * the early class, frame rate spikes, the conversion value and the progress report. The tests
 * drive static trackers in a launched app, then read the trackers or the journal of events sent.
 * Totals outlive a launch, and days and sessions follow the simulated clock, so the time passed to
 * Launch or Background and the order of calls decide the result.
 */
#include "brenic/core/config/brenic_data.h"
#include "brenic/core/tracking/app_pause_tracker.h"
#include "brenic/core/user_data.h"
#include "brenic/data/analytics/analytics.h"
#include "brenic/data/trackers/fast_conversion_tracker.h"
#include "brenic/data/trackers/fps_tracker.h"
#include "brenic/data/trackers/revenue_tracker.h"
#include "brenic/data/trackers/user_classification.h"
#include "engine/runtime/device.h"
#include "engine/scene/scenes.h"
#include "engine/storage/prefs.h"
#include "engine/time/time.h"
#include "support/running_framework.h"

namespace Kleb::Brenic::GameData {
namespace {

using Monetization::AdType;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsSupersetOf;

constexpr double kHour = 3600;

class Trackers : public Testing::RunningFramework {
protected:
    // Moves the clock without drawing anything, so the next frame sees the whole gap as its own
    // length.
    static void Stall(double seconds) {
        Clock::Skip(seconds);
        RunFrames();
    }
};

TEST_F(Trackers, ARewardedAdReachesItsMilestonesAndTheNextSessionsSummary) {
    Launch();
    AppPauseTracker::NotifyPause(PauseReason::RewardedVideo);
    Analytics::LogFullscreenAdImpressionEvent(AdType::Rewarded, 123.456f, "Hint");
    // The figure is a price per thousand impressions, so one ad adds 123.456 / 1000 = 0.123456.
    // Event names count in hundredths: 12.3 of them reach 1, 5 and 10.
    RevenueTracker::AddAdRevenue(123.456f, AdType::Rewarded);
    Stall(300);
    AppPauseTracker::NotifyResume(PauseReason::RewardedVideo);
    Analytics::LogLevelEndEvent("Regular", 1, true, 42);
    UserData::SetProgress(2);
    EXPECT_THAT(Names("analytics", "logEvent"),
                IsSupersetOf({"Rewarded_Reached_1", "Revenue_Reached_1", "Revenue_Reached_10", "Revenue_Reached_10_Rwd",
                              "Revenue_Reached_Low_Eq0"}));
    EXPECT_THAT(Names("social", "logAppEvent"), IsSupersetOf({"rewarded_reached_1", "Revenue_Reached_5"}));

    // Being away for 31 minutes ends the session. This launch and the one after it must yield a
    // single summary between them.
    Launch({}, 31 * 60);
    RunSeconds(5);
    Launch();
    EXPECT_EQ(Analytics::GetImpressionCount(AdType::Rewarded), 1);
    EXPECT_FLOAT_EQ(RevenueTracker::GetTotalRevenue(), 0.123456f);
    const auto summaries = Events("Session_Summary");
    ASSERT_EQ(summaries.size(), 1u);
    EXPECT_FLOAT_EQ(summaries[0]["value"], 0.123456f);
    // The video was open for 300 s but enters the summary as 180.
    EXPECT_EQ(summaries[0]["rewarded_dur"], 180);
    EXPECT_EQ(summaries[0]["level_dur"], 42);
    EXPECT_EQ(summaries[0]["l_lvl"], 2);
    EXPECT_EQ(Journal("attribution", "sendEvent").back()["params"]["af_revenue"], "0.12346");
}

TEST_F(Trackers, RevenueThresholdsFireOnceAndDaysWeighTheEqualizedTotals) {
    Launch();
    // The sums are 0.25 and then 1.75, as the negative and the zero price add nothing. The jump
    // from 0.25 to 1.75 passes several multiples of 0.50, yet the recurring event goes out once.
    for (const float ecpm : {250.0f, -5.0f, 0.0f, 1500.0f}) RevenueTracker::AddAdRevenue(ecpm, AdType::Banner);
    EXPECT_EQ(Events("Revenue_Reached_25").size(), 1u);
    EXPECT_THAT(Events("Revenue_Recurred_50"), ElementsAre(nlohmann::json{{"revenue", 1.75}}));
    EXPECT_TRUE(Events("Revenue_Reached_50_Rwd").empty());
    EXPECT_EQ(RevenueTracker::GetTotalRevenueThirdDayEqualized(), 0);

    Launch({}, 25 * kHour);
    // Passing 1 as the revenue gives the bare weight, which a day after the first launch is entry
    // 1 of the table.
    EXPECT_EQ(RevenueTracker::GetZerothDayEqualizedRevenue(1), BrenicData::Instance().RevenueEqualizerFactors[1]);
    RevenueTracker::AddAdRevenue(500, AdType::Inter);
    EXPECT_THAT(UserClassification::GetServiceLog(), HasSubstr("daily revenues: [1.75,0.5]"));
    Launch({}, 8 * 24 * kHour);
    EXPECT_EQ(RevenueTracker::GetThirdDayEqualizedRevenue(2), 2);
    // The list moves on by one entry, although eight days have passed: 0.5 is still there,
    // followed by a fresh 0.
    EXPECT_THAT(UserClassification::GetServiceLog(), HasSubstr("daily revenues: [0.5,0]"));
}

TEST_F(Trackers, APotentialPlayerBecomesNormalAtTheSessionLimit) {
    // Both values are written before the launch so that it starts from them. Each hour in the
    // background then opens a new session; the first still leaves the class at Potential, the
    // second reaches the limit.
    Prefs::SetInt("BRX.UserClass.EarlyClass", 2);
    Prefs::SetInt("BRX.SessionCount", 18);
    Launch();
    for (const auto expected : {EarlyUserClass::Potential, EarlyUserClass::Normal}) {
        Background(kHour);
        RunFrames();
        EXPECT_EQ(UserClassification::EarlyClass(), expected);
    }
}

TEST_F(Trackers, AStallIsOneSpikeOnceTheRateRecovers) {
    Launch();
    std::vector<bool> stability;
    FPSTracker::AddStabilityChangedListener([&](bool isStable) { stability.push_back(isStable); });
    RunSeconds(6);
    EXPECT_NEAR(FPSTracker::AverageFPS(), 60, 0.1);
    Stall(0.5);
    RunSeconds(6);
    EXPECT_THAT(stability, ElementsAre(false, true));
    EXPECT_EQ(FPSTracker::SpikeCount(), 1);
    EXPECT_NEAR(FPSTracker::TotalUnstableDuration(), 0.5, 0.11);

    Scenes::Load("Menu");
    RunFrames();
    // A stall so soon after a scene load does not count, so the listener's list keeps its two
    // entries.
    Stall(1);
    EXPECT_EQ(stability.size(), 2u);
    Launch();
    EXPECT_EQ(FPSTracker::SpikeCount(), 1);
}

TEST_F(Trackers, ANewSessionForgetsTheUnsettledSamples) {
    Launch();
    for (int i = 0; i < 8; ++i) {
        Stall(0.5);
        RunSeconds(1);
    }
    // The new session drops what the eight stalls left behind, and only the single stall after it
    // is counted.
    Background(kHour);
    RunSeconds(6);
    Stall(0.5);
    RunSeconds(6);
    EXPECT_EQ(FPSTracker::SpikeCount(), 1);
}

TEST_F(Trackers, TheConversionValueRisesOnlyOnIos) {
    Launch();
    BrenicData::Instance().IsSKANActive = true;
    FastConversionTracker::Init();
    RevenueTracker::AddAdRevenue(80, AdType::Inter);
    // Everything up to here ran on the default platform. Init is repeated once the device reports
    // IOS, and the revenue and progress that follow bring the value to 9.
    Device::Get().platform = RuntimePlatform::IOS;
    FastConversionTracker::Init();
    RevenueTracker::AddAdRevenue(520, AdType::Inter);
    UserData::SetProgress(BrenicData::Instance().SKAdNetworkProgressThreshold);
    EXPECT_EQ(FastConversionTracker::GetConversionValue(), 9);
}

TEST_F(Trackers, TheProgressiveReportGoesOutAtTheListedLevels) {
    Launch();
    for (const int progress : {4, 5, 6}) UserData::SetProgress(progress);
    const auto reports = Events("progressive_report");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["progress"], 5);
    // Adding a field to the report or taking one away changes this count.
    EXPECT_EQ(reports[0].size(), 14u);
}

}  // namespace
}  // namespace Kleb::Brenic::GameData
