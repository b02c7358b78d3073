/*
 * What the framework remembers about a user is checked here: installation facts, level progress,
 * and the no-ads and pro states. Setters are called on a launched application and listeners note
 * each announcement, so that the order and the absence of calls can be compared. A second Launch
 * shows what was saved, and Clock::Skip lets temporary states run out.
 */
#include "brenic/core/user_data.h"

#include "engine/storage/prefs.h"
#include "engine/time/time.h"
#include "support/running_framework.h"

namespace Kleb::Brenic {
namespace {

using testing::ElementsAre;
using FrameworkUser = Testing::RunningFramework;

constexpr double kHour = 3600;

TEST_F(FrameworkUser, WhatBelongsToTheInstallationIsDecidedOnce) {
    Launch();
    const int group = UserData::GetGroup();
    EXPECT_TRUE(UserData::IsNewUser());
    Launch({{"version", "1.1"}});
    EXPECT_EQ(UserData::GetGroup(), group);
    EXPECT_EQ(UserData::GetFirstVersion(), "1.0");
    EXPECT_FALSE(UserData::IsNewUser());
    EXPECT_EQ(Events("screen_resolution").size(), 1u);
    EXPECT_EQ(Events("visual_prefs").size(), 1u);
    EXPECT_EQ(Events("af_id_set").size(), 1u);
    // load_time is sent at each of the two launches, the three events above only at the first.
    EXPECT_EQ(Events("load_time").size(), 2u);
}

TEST_F(FrameworkUser, ProgressRisesUpToTheLastLevelExceptForAnAdmin) {
    Launch();
    std::vector<int> heard;
    UserData::AddProgressListener([&](int progress) { heard.push_back(progress); });
    // The -1 stands for the last-level call in the shared list, so that its place among the
    // progress values can be seen.
    UserData::AddLastLevelReachedListener([&] { heard.push_back(-1); });
    UserData::SetLastLevel(6);
    // A negative last level is expected to leave the 6 in place.
    UserData::SetLastLevel(-1);
    for (const int progress : {4, 4, 2, 7, 6}) UserData::SetProgress(progress);
    // Only the first 4 is news: the repeated 4 and the lower 2 are ignored. The 7 and the 6
    // together give one last-level call and no progress call.
    EXPECT_THAT(heard, ElementsAre(4, -1));
    Launch({{"debug", "on"}});
    UserData::SetProgress(2);
    EXPECT_EQ(UserData::GetProgress(), 2);
}

TEST_F(FrameworkUser, TemporaryStatesAddUpAndExpire) {
    Launch();
    std::vector<bool> noAds;
    UserData::AddNoAdsStatusListener([&](bool isOn) { noAds.push_back(isOn); });
    UserData::SetTempNoAds(1);
    // A negative length is ignored, so the days add up to 1 + 0.5, or 36 hours. The state still
    // holds after 35 hours and is gone at 36 hours and 11 seconds.
    UserData::SetTempNoAds(-2);
    UserData::SetTempNoAds(0.5f);
    Clock::Skip(35 * kHour);
    RunFrames();
    EXPECT_TRUE(UserData::HasNoAds());
    Clock::Skip(kHour + 11);
    RunFrames();
    // Temporary pro also switches ads off, which gives the last true. It lasts 24 hours, so the
    // launch 25 hours later finds it expired.
    UserData::SetTempPro(1);
    EXPECT_THAT(noAds, ElementsAre(true, false, true));
    Launch({}, 25 * kHour);
    EXPECT_FALSE(UserData::HasNoAds());
}

TEST_F(FrameworkUser, PermanentStatesAnnounceOnlyRealChanges) {
    // A plain 1 written straight into the preferences does not grant the state.
    Prefs::SetInt("BRX.NoAds", 1);
    Launch();
    EXPECT_FALSE(UserData::HasNoAds());
    std::string heard;
    UserData::AddNoAdsStatusListener([&](bool isOn) { heard += isOn ? 'A' : 'a'; });
    UserData::AddNoAdsPermanentStatusListener([&](bool isOn) { heard += isOn ? 'N' : 'n'; });
    UserData::AddProStatusListener([&](bool isOn) { heard += isOn ? 'P' : 'p'; });
    UserData::SetNoAds();
    UserData::SetNoAds();
    UserData::SetPro();
    UserData::RevokeNoAds();
    UserData::RevokePro();
    // The second SetNoAds is silent. SetPro gives only P, as ads are already off, and RevokeNoAds
    // gives only n, as pro still keeps them off. The general state ends with pro, hence the final
    // a.
    EXPECT_EQ(heard, "ANPnpa");
    UserData::SetNoAds();
    // This preference outweighs the permanent state that was set just before.
    Prefs::SetInt("Brenic.Admin.ForcedAds", 9999);
    EXPECT_FALSE(UserData::HasNoAds());
}

}  // namespace
}  // namespace Kleb::Brenic
