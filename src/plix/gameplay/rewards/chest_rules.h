#pragma once

#include "plix/plix.h"

/// When chests open and what they hold, by remote configuration. Regular and explorer wins count alike.
namespace Plix::ChestRules {

/// Where a number of wins lies in its chest interval.
struct Progression {
    /// From 1 to `length`; 0 only before the first win.
    int position = 0;
    int length = 0;

    bool OpensChest() const { return position == length; }
    bool operator==(const Progression&) const = default;
};

/// `level` is a count of regular wins; the explorer wins are added to it.
Progression GetRegularRewardProgression(int level);
/// The chests that open at fewer than that many wins.
int GetTotalChestsOpened(int level);
/// The current chest's index into the hint amounts.
int GetRegularRewardOrder();
int GetCurrentRegularRewardAmount();
int GetHowManyLevelsLeftForNextReward();

}  // namespace Plix::ChestRules
