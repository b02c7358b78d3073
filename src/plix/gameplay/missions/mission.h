#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum_names.h"
#include "plix/plix.h"

namespace Plix {

/// Vondrel is the mission to find items.
enum class MissionType { CompleteLevels = 0, Vondrel = 1, DoStreak = 2 };
ENGINE_ENUM_NAMES(MissionType, CompleteLevels, Vondrel, DoStreak)

/// The amount of InfiniteHealth is in minutes.
enum class MissionRewardType { Hint = 0, AutoHint = 1, InfiniteHealth = 2 };
ENGINE_ENUM_NAMES(MissionRewardType, Hint, AutoHint, InfiniteHealth)

/// One day's mission: a ladder of tiers, each of which asks for more progress and pays a reward. Every operation that
/// changes it also saves it.
struct Mission {
    int dayOfYear = 0;
    MissionType missionType = MissionType::CompleteLevels;
    /// The progress that the player has been shown.
    int totalProgress = 0;
    /// The sum of the targets of the claimed tiers.
    int claimedProgress = 0;
    /// What each tier asks for after the one before it.
    std::vector<int> rewardTargets;
    std::vector<MissionRewardType> rewards;
    std::vector<int> rewardAmounts;
    /// Gained in play, and not yet shown.
    int tempProgress = 0;

    /// Gives nothing for a text that is not a playable mission.
    static std::optional<Mission> FromJson(std::string_view text);
    std::string ToJson() const;

    int SumOfAllTargets() const;
    bool IsCompleted() const { return claimedProgress >= SumOfAllTargets(); }
    /// The first tier that is not claimed, from 0; the number of tiers when all are.
    int GetTier() const;
    bool CanClaim() const;

    // The current tier. Its progress may exceed its target.
    int GetRewardProgress() const { return totalProgress - claimedProgress; }
    int GetRewardTarget() const;
    MissionRewardType GetRewardType() const;
    int GetRewardAmount() const;
    const std::vector<int>& GetRewardTargets() const { return rewardTargets; }

    void ClaimReward();
    void AddToTemp(int amount);
    void TempToProgress();
};

}  // namespace Plix
