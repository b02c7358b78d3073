/*
 * Creates, caches and replaces the daily mission and tells how much of the day is left. Callers go
 * through CurrentMission, which loads the saved mission once and then compares its day with
 * today's at each call, so a change of day is noticed by whoever asks first. The targets and
 * rewards come from fixed tables indexed by tier.
 */
#include "plix/gameplay/missions/mission_manager.h"

#include <array>

#include "engine/core/format.h"
#include "engine/core/random.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/services/game_data.h"
#include "plix/services/sdk/analytics_controller.h"
#include "plix/services/sdk/sdk_manager.h"
#include "plix/services/timer.h"

namespace Plix {
namespace {

constexpr int kTiers = 5;
using TierTable = std::array<int, kTiers>;

constexpr TierTable CompleteLevelsForTiers{3, 5, 7, 10, 15};
constexpr TierTable FindHiddenForTiers{100, 150, 200, 300, 500};
constexpr TierTable DoStreakForTiers{50, 75, 100, 150, 200};
// The rows are picked by the number of the MissionType, so their order has to follow that enum,
// and there must be one for each type.
constexpr std::array kTargetsByMissionType{CompleteLevelsForTiers, FindHiddenForTiers, DoStreakForTiers};

constexpr TierTable HintRewardsForTiers{2, 3, 4, 5, 6};
constexpr TierTable AutoHintAmountsForTiers{9, 12, 15, 18, 24};
constexpr TierTable InfiniteHealthDurations{5, 10, 15, 20, 30};
// Indexed by the number of the MissionRewardType; a new or moved enum value needs the same change
// here.
constexpr std::array kAmountsByRewardType{HintRewardsForTiers, AutoHintAmountsForTiers, InfiniteHealthDurations};

constexpr std::array<MissionRewardType, kTiers> kRewardsForTiers{MissionRewardType::AutoHint, MissionRewardType::Hint,
                                                                 MissionRewardType::InfiniteHealth,
                                                                 MissionRewardType::AutoHint, MissionRewardType::Hint};

}  // namespace

Mission* MissionManager::CurrentMission() {
    const int firstLevel = GameData::Values().PLIX_mission_active;
    if (firstLevel <= 0 || UserData::RegularLevel() < firstLevel) return nullptr;

    if (!_currentMission) _currentMission = UserData::SavedDailyMission();
    if (!_currentMission || _currentMission->dayOfYear != Timer::GetCurrentTime().DayOfYear()) {
        // The old mission is logged before CreateMissionForToday overwrites it, with the progress
        // it had reached.
        if (_currentMission) AnalyticsController::LogEvent_Mission(*_currentMission);
        CreateMissionForToday();
    }
    return &*_currentMission;
}

void MissionManager::CreateMissionForToday() {
    Mission mission;
    mission.dayOfYear = Timer::GetCurrentTime().DayOfYear();
    // Day 200 gives 200 % 3 = 2, which is DoStreak with the targets 50, 75, 100, 150 and 200.
    const auto type = mission.dayOfYear % kTargetsByMissionType.size();
    mission.missionType = static_cast<MissionType>(type);
    for (int tier = 0; tier < kTiers; ++tier) {
        const MissionRewardType reward = kRewardsForTiers[tier];
        mission.rewardTargets.push_back(kTargetsByMissionType[type][tier]);
        mission.rewards.push_back(reward);
        // The reward picks the row and the tier the column: tier 2 pays InfiniteHealth, whose
        // third entry is 15 minutes.
        mission.rewardAmounts.push_back(kAmountsByRewardType[static_cast<int>(reward)][tier]);
    }
    _currentMission = mission;
    UserData::SavedDailyMission.Set(mission);
}

void MissionManager::AddProgress(MissionType type, int amount) {
    Mission* mission = CurrentMission();
    // Progress of another type is dropped, so callers can report whatever happens in play without
    // asking which mission is on.
    if (mission && mission->missionType == type) mission->AddToTemp(amount);
}

std::string MissionManager::GetTimeLeft() const {
    // The day ends at local midnight, which lies an hour nearer or further on a night when the clocks change.
    const DateTime lastSecond = Timer::GetCurrentTime().Date().AddDays(1).AddSeconds(-1);
    // Both times are in UTC, so the difference is the time that really passes, even across a
    // change of clocks.
    const TimeSpan left = lastSecond.ToUniversalTime() - Timer::GetCurrentUtcTime();
    const std::string minute = SDKManager::Localization::GetText("Minute");
    if (left.ticks <= 0) return "0";
    if (left.Hours() > 0) {
        return Format("{}{} {}{}", left.Hours(), SDKManager::Localization::GetText("Hour"), left.Minutes(), minute);
    }
    // Below a minute the unit is left out on purpose of the reader: ButtonSideMission takes a text
    // that parses as a number for the last minute.
    return left.Minutes() > 0 ? Format("{}{}", left.Minutes(), minute) : ToText(left.Seconds());
}

MissionRewardType MissionManager::GetRandomReward(std::optional<MissionRewardType> lastReward, int seed) {
    auto choices = EnumValues<MissionRewardType>();
    // Removing the last reward first keeps the same one from coming twice in a row; the same seed
    // and last reward give the same choice.
    if (lastReward) std::erase(choices, *lastReward);
    return choices[Random(seed).Range(0, static_cast<int>(choices.size()))];
}

std::string MissionManager::RewardText(MissionRewardType type, int amount) {
    if (type != MissionRewardType::InfiniteHealth) return Format("x{}", amount);
    return Format("{}{}", amount, SDKManager::Localization::GetText("Minute"));
}

}  // namespace Plix
