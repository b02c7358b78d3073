/*
 * Works out from a count of wins where the player stands between two chests, how many chests lie
 * behind and which hint amount is due. Locate walks the configured intervals, and the public
 * functions build on its answer. GetTotalChestsOpened takes its count as it is, so the caller adds
 * the explorer wins.
 */
#include "plix/gameplay/rewards/chest_rules.h"

#include <numeric>
#include <span>

#include "plix/gameplay/data/user_data.h"
#include "plix/services/game_data.h"

namespace Plix::ChestRules {
namespace {

struct Place {
    Progression progression;
    int chestsBefore = 0;
};

Place Locate(int wins) {
    const ChestInterval& record = GameData::Values().PLIX_chest_interval;
    if (!record.IsWellFormed()) return {{0, 1}};

    std::span<const int> intervals = record.chestIntervals;
    long long position = wins;
    long long chests = 0;
    const auto sum = [&] { return std::accumulate(intervals.begin(), intervals.end(), 0LL); };
    if (position > sum()) {
        position -= sum();
        chests = std::ssize(intervals);
        intervals = intervals.last(record.loopIntervalCount);
        chests += (position - 1) / sum() * record.loopIntervalCount;
        // Shifting by one keeps a win that fills the loop on its last place. With intervals 3, 5,
        // 10 and a loop of the last 2, win 33 leaves 15, and 14 % 15 + 1 is 15, not 0.
        position = (position - 1) % sum() + 1;
    }
    for (; position > intervals.front(); intervals = intervals.subspan(1)) {
        position -= intervals.front();
        ++chests;
    }
    return {{static_cast<int>(position), intervals.front()}, static_cast<int>(chests)};
}

}  // namespace

Progression GetRegularRewardProgression(int level) { return Locate(level + UserData::ExplorerLevel()).progression; }

int GetTotalChestsOpened(int level) { return Locate(level).chestsBefore; }

int GetRegularRewardOrder() {
    const int opened = GetTotalChestsOpened(UserData::RegularLevel() + UserData::ExplorerLevel());
    const int amounts = static_cast<int>(GameData::Values().PLIX_chest_hint_amounts.hintAmounts.size());
    // Past the end the last two amounts alternate: with 5 amounts, 5 opened chests give index 3, 6
    // give 4 and 7 give 3.
    return opened < amounts ? opened : amounts - 2 + (opened - amounts) % 2;
}

int GetCurrentRegularRewardAmount() {
    return GameData::Values().PLIX_chest_hint_amounts.hintAmounts.at(GetRegularRewardOrder());
}

int GetHowManyLevelsLeftForNextReward() {
    const Progression now = GetRegularRewardProgression(UserData::RegularLevel());
    return now.OpensChest() ? GetRegularRewardProgression(UserData::RegularLevel() + 1).length
                            : now.length - now.position;
}

}  // namespace Plix::ChestRules
