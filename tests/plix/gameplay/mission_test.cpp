/*
 * Checks a mission's arithmetic and its saved form: progress is gathered as temporary, turned into
 * real progress, claimed tier by tier, and read back from JSON.
 */
#include "plix/gameplay/missions/mission.h"

#include "engine/core/strings.h"
#include "plix/gameplay/data/user_data.h"
#include "support/running_engine.h"

namespace Plix {
namespace {

using Missions = Testing::RunningEngine;

constexpr std::string_view kFresh =
    R"({"dayOfYear":45,"missionType":0,"totalProgress":0,"claimedProgress":0,"rewardTargets":[3,5,7,10,15],)"
    R"("rewards":[1,0,2,1,0],"rewardAmounts":[9,3,15,18,6],"tempProgress":0})";

TEST_F(Missions, ProgressCarriesOverFromTierToTierAndIsSaved) {
    Mission mission = Mission::FromJson(kFresh).value();
    EXPECT_EQ(mission.ToJson(), kFresh);
    mission.AddToTemp(9);
    EXPECT_FALSE(mission.CanClaim()) << "progress counts once it has been shown";

    mission.TempToProgress();
    // Progress 9 pays the tiers of 3 and 5 and leaves 1 towards 7, so the third claim must change
    // nothing.
    for (int i = 0; i < 3; ++i) mission.ClaimReward();
    // Read back from the saved data, which shows that claiming stores the mission.
    mission = UserData::SavedDailyMission().value();
    EXPECT_EQ(mission.GetTier(), 2);
    EXPECT_EQ(mission.GetRewardProgress(), 1);
    EXPECT_EQ(mission.GetRewardTarget(), 7);
    EXPECT_EQ(mission.GetRewardType(), MissionRewardType::InfiniteHealth);

    mission.totalProgress = 100;
    // Only three tiers are left, so the last two claims are surplus. Claimed progress stops at 3 +
    // 5 + 7 + 10 + 15 = 40, whatever the total.
    for (int i = 0; i < 5; ++i) mission.ClaimReward();
    EXPECT_TRUE(mission.IsCompleted());
    EXPECT_FALSE(mission.CanClaim());
    EXPECT_EQ(mission.claimedProgress, 40);
    EXPECT_EQ(mission.GetRewardTarget(), 15);
    EXPECT_EQ(mission.GetRewardAmount(), 0);
}

TEST_F(Missions, ADamagedRecordIsNoMission) {
    // Each pair replaces one piece of the valid record, so each case fails for a single reason.
    const std::pair<const char*, const char*> damage[] = {
        {"}", ""},
        {"[3,5,7,10,15]", "[]"},
        {"[3,5,", "[3,0,"},
        {"[1,0,2,", "[1,0,7,"},
        {"[9,3,15,18,6]", "[9]"},
        {R"("missionType":0)", R"("missionType":3)"},
    };
    for (const auto& [from, to] : damage) EXPECT_FALSE(Mission::FromJson(ReplaceAll(kFresh, from, to))) << from;
}

}  // namespace
}  // namespace Plix
