#pragma once

#include <vector>

#include "plix/plix.h"

// The records of remote configuration that tune play. GameData holds the values in use; one that is missing, or is
// not IsWellFormed, gives way to the shipped default.
namespace Plix {

/// A tap on nothing costs no life when it follows another tap this closely in both time and place.
struct DoubleClickLimits {
    /// Seconds.
    float DoubleClickBlockTime = 0;
    /// World units.
    float DoubleClickBlockDistance = 0;

    bool IsWellFormed() const { return true; }

    void DescribeJson(auto& fields) {
        fields("DoubleClickBlockTime", DoubleClickBlockTime);
        fields("DoubleClickBlockDistance", DoubleClickBlockDistance);
    }
};

struct ZoomAndDragFeatures {
    /// A pinch may go beyond the largest scale, or below the smallest, against resistance.
    bool IsElasticZoomActiveMax = false;
    bool IsElasticZoomActiveMin = false;
    /// A finger that is held still zooms in or out.
    bool IsOneFingerZoomActive = false;
    bool IsElasticDragActive = false;
    bool IsMomentumDragActive = false;
    /// Looser bounds for the picture, and a higher background for the item bar.
    bool IsClampFree = false;

    bool IsWellFormed() const { return true; }

    void DescribeJson(auto& fields) {
        fields("IsElasticZoomActiveMax", IsElasticZoomActiveMax);
        fields("IsElasticZoomActiveMin", IsElasticZoomActiveMin);
        fields("IsOneFingerZoomActive", IsOneFingerZoomActive);
        fields("IsElasticDragActive", IsElasticDragActive);
        fields("IsMomentumDragActive", IsMomentumDragActive);
        fields("IsClampFree", IsClampFree);
    }
};

/// Below each of the ascending `levelRanges`, at most that many slots of the item bar show their atlas rotation.
struct RotatedBarItemDistribution {
    std::vector<int> levelRanges;
    std::vector<int> distributions;

    bool IsWellFormed() const;

    void DescribeJson(auto& fields) {
        fields("levelRanges", levelRanges);
        fields("distributions", distributions);
    }
};

/// Which levels are tagged as hard. -1 in either field of a rule switches it off.
struct ComplexityOfLevel {
    int hard_start_level = 0;
    int hard_interval = 0;
    int very_hard_start_level = 0;
    int very_hard_interval = 0;

    bool IsHard(int level) const;
    bool IsVeryHard(int level) const;
    bool IsWellFormed() const;

    void DescribeJson(auto& fields) {
        fields("hard_start_level", hard_start_level);
        fields("hard_interval", hard_interval);
        fields("very_hard_start_level", very_hard_start_level);
        fields("very_hard_interval", very_hard_interval);
    }
};

/// How many wins each chest takes. The last `loopIntervalCount` intervals repeat for ever.
struct ChestInterval {
    std::vector<int> chestIntervals;
    int loopIntervalCount = 0;

    bool IsWellFormed() const;

    void DescribeJson(auto& fields) {
        fields("chestIntervals", chestIntervals);
        fields("loopIntervalCount", loopIntervalCount);
    }
};

/// The hints in each chest. The last two amounts alternate for ever.
struct ChestRewards {
    std::vector<int> hintAmounts;

    bool IsWellFormed() const;

    void DescribeJson(auto& fields) { fields("hintAmounts", hintAmounts); }
};

}  // namespace Plix
