#pragma once

#include <string>

#include "brenic/monetization/ad_types.h"
#include "engine/core/delegate.h"

namespace Kleb::Brenic::GameData {

/// Numbered like AdType.
enum class RevenueType { Unknown = -1, Banner = 0, Inter = 1, Rewarded = 2 };

/// Keeps this installation's advertising revenue in dollars, and reports its milestones. Besides the raw total there
/// are two equalized ones, in which each impression is weighted by the day since the first start.
class RevenueTracker {
public:
    /// Gets the kind, the new total and what was added.
    using ChangedListener = Delegate<RevenueType, float, float>;
    using AddedListener = Delegate<RevenueType, float>;

    static void Init();
    /// One impression. A negative eCPM is ignored.
    static void AddAdRevenue(float ecpm, Monetization::AdType adType);

    static float GetTotalRevenue();
    static float GetTotalAdRevenue() { return GetTotalRevenue(); }
    static float GetBannerRevenue();
    static float GetInterRevenue();
    static float GetRewardedRevenue();
    static float GetTotalRevenueZerothDayEqualized();
    static float GetTotalRevenueThirdDayEqualized();

    // What is stored. `calcType` is "", "_Eq0" or "_Eq3".
    static float GetBannerRevenueRecorded(const std::string& calcType);
    static float GetInterRevenueRecorded(const std::string& calcType);
    static float GetRewardedRevenueRecorded(const std::string& calcType);

    // With today's weight.
    static float GetZerothDayEqualizedRevenue(float revenue);
    static float GetThirdDayEqualizedRevenue(float revenue);

    static void AddRevenueChangedListener(ChangedListener listener);
    static void RemoveRevenueChangedListener(const ChangedListener& listener);
    static void AddRevenueAddedListener(AddedListener listener);
    static void RemoveRevenueAddedListener(const AddedListener& listener);

    static std::string GetServiceLog();
};

}  // namespace Kleb::Brenic::GameData
