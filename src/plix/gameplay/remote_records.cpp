/*
 * Tags levels as hard from a start and an interval, and checks that the numbers and lists of the
 * records fit together.
 */
#include "plix/gameplay/remote_records.h"

#include <algorithm>

namespace Plix {
namespace {

constexpr int kRuleOff = -1;

bool Follows(int level, int start, int interval) {
    // A start of 5 and an interval of 3 match 5, 8 and 11; testing the interval first keeps the
    // remainder from dividing by 0.
    return start != kRuleOff && interval > 0 && level >= start && (level - start) % interval == 0;
}

bool IsRule(int start, int interval) { return start == kRuleOff || interval == kRuleOff || interval > 0; }

}  // namespace

bool RotatedBarItemDistribution::IsWellFormed() const {
    // A first bound of 0 rotates everything, and needs no distributions.
    return distributions.size() >= levelRanges.size() || levelRanges.front() == 0;
}

bool ComplexityOfLevel::IsHard(int level) const { return Follows(level, hard_start_level, hard_interval); }

bool ComplexityOfLevel::IsVeryHard(int level) const {
    return Follows(level, very_hard_start_level, very_hard_interval);
}

bool ComplexityOfLevel::IsWellFormed() const {
    return IsRule(hard_start_level, hard_interval) && IsRule(very_hard_start_level, very_hard_interval);
}

bool ChestInterval::IsWellFormed() const {
    // The lower and upper bound together also reject an empty list.
    return loopIntervalCount >= 1 && loopIntervalCount <= std::ssize(chestIntervals) &&
           std::ranges::all_of(chestIntervals, [](int interval) { return interval > 0; });
}

bool ChestRewards::IsWellFormed() const { return hintAmounts.size() >= 2; }

}  // namespace Plix
