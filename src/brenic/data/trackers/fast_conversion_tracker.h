#pragma once

#include "brenic/data/trackers/revenue_tracker.h"

namespace Kleb::Brenic::GameData {

/// On iOS, raises the ad network's conversion value as the player reaches a level and the revenue passes thresholds.
/// An installation keeps the level and the thresholds of its first run.
class FastConversionTracker {
public:
    static void Init();
    static void AddConversionValue(int addition);
    static int GetConversionValue();
    static void SetConversionValue(int value);

private:
    static void CheckProgress(int progress);
    static void CheckTotalRevenue(RevenueType type, float newTotalRevenue, float revenueAdded);
};

}  // namespace Kleb::Brenic::GameData
