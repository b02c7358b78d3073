/*
 * Keeps the arithmetic of a tiered mission and its form as JSON. The current tier is not stored:
 * it follows from claimedProgress and the targets, so claiming only has to raise that one number.
 * Gains collect in tempProgress until TempToProgress moves them into the total.
 */
#include "plix/gameplay/missions/mission.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include <nlohmann/json.hpp>

#include "plix/gameplay/data/user_data.h"
#include "plix/services/read_json.h"

namespace Plix {
namespace {

using Json = nlohmann::ordered_json;

// The other methods rely on these checks. Equal lengths let one tier index all three lists, a list
// that is not empty allows back(), and targets above 0 keep the bar's division valid. The sum is
// taken in 64 bits, so that SumOfAllTargets is known to fit an int.
bool IsPlayable(const Mission& mission) {
    const auto& targets = mission.rewardTargets;
    return HasEnumName(mission.missionType) && !targets.empty() && mission.rewards.size() == targets.size() &&
           mission.rewardAmounts.size() == targets.size() && std::ranges::min(targets) > 0 &&
           std::accumulate(targets.begin(), targets.end(), 0LL) <= std::numeric_limits<int>::max() &&
           std::ranges::all_of(mission.rewards, HasEnumName<MissionRewardType>) &&
           std::min({mission.totalProgress, mission.claimedProgress, mission.tempProgress}) >= 0;
}

}  // namespace

std::optional<Mission> Mission::FromJson(std::string_view text) {
    Mission mission;
    try {
        const Json json = ReadJson<Json>(text);
        // The fields read with at() are required, and a missing or mistyped one ends in nullopt;
        // missing progress numbers count as 0.
        json.at("dayOfYear").get_to(mission.dayOfYear);
        json.at("missionType").get_to(mission.missionType);
        json.at("rewardTargets").get_to(mission.rewardTargets);
        json.at("rewards").get_to(mission.rewards);
        json.at("rewardAmounts").get_to(mission.rewardAmounts);
        mission.totalProgress = json.value("totalProgress", 0);
        mission.claimedProgress = json.value("claimedProgress", 0);
        mission.tempProgress = json.value("tempProgress", 0);
    } catch (const Json::exception&) {
        return std::nullopt;
    }
    return IsPlayable(mission) ? std::optional(mission) : std::nullopt;
}

std::string Mission::ToJson() const {
    const Json json{{"dayOfYear", dayOfYear},         {"missionType", missionType},
                    {"totalProgress", totalProgress}, {"claimedProgress", claimedProgress},
                    {"rewardTargets", rewardTargets}, {"rewards", rewards},
                    {"rewardAmounts", rewardAmounts}, {"tempProgress", tempProgress}};
    return json.dump();
}

int Mission::SumOfAllTargets() const { return std::accumulate(rewardTargets.begin(), rewardTargets.end(), 0); }

int Mission::GetTier() const {
    int tier = 0;
    for (int sum = 0; tier < std::ssize(rewardTargets); ++tier) {
        sum += rewardTargets[tier];
        // With targets 3, 5, 7 and 3 claimed, the sum 3 is not above 3 but 8 is, so the tier is 1.
        if (sum > claimedProgress) break;
    }
    return tier;
}

bool Mission::CanClaim() const { return !IsCompleted() && GetRewardProgress() >= GetRewardTarget(); }

// For a completed mission GetTier lies one past the end, so the last target stands in; the reward
// getters guard against the same index.
int Mission::GetRewardTarget() const { return IsCompleted() ? rewardTargets.back() : rewardTargets[GetTier()]; }

MissionRewardType Mission::GetRewardType() const {
    return IsCompleted() ? MissionRewardType::Hint : rewards[GetTier()];
}

int Mission::GetRewardAmount() const { return IsCompleted() ? 0 : rewardAmounts[GetTier()]; }

void Mission::ClaimReward() {
    if (IsCompleted()) return;
    // Only the target is taken, so a surplus carries over: 5 gained against a target of 3 leaves 2
    // for the next tier.
    if (CanClaim()) claimedProgress += GetRewardTarget();
    UserData::SavedDailyMission.Set(*this);
}

void Mission::AddToTemp(int amount) {
    tempProgress += amount;
    UserData::SavedDailyMission.Set(*this);
}

void Mission::TempToProgress() {
    totalProgress += std::exchange(tempProgress, 0);
    UserData::SavedDailyMission.Set(*this);
}

}  // namespace Plix
