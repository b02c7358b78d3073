/*
 * Turns each ad impression's eCPM into dollars and adds it to three stored totals: the raw one and
 * two weighted by the day since the first start. Each addition yields a Growth, the new total with
 * the amount added, from which the report functions work out which milestones this very step
 * passed. No record of sent milestones is kept; the stored totals alone prevent repeats.
 * AddAdRevenue updates all the totals, then reports milestones, and last tells the listeners, so
 * these can read current figures.
 */
#include "brenic/data/trackers/revenue_tracker.h"

#include <map>

#include "brenic/core/config/brenic_data.h"
#include "brenic/core/listener_control_extensions.h"
#include "brenic/core/tracking/session_tracker.h"
#include "brenic/data/analytics/analytics.h"
#include "brenic/data/attribution/apps_flyer.h"
#include "brenic/data/social/facebook_sdk.h"
#include "engine/core/format.h"
#include "engine/core/static.h"
#include "engine/math/math.h"
#include "engine/storage/prefs.h"

namespace Kleb::Brenic::GameData {
namespace {

using Monetization::AdType;
using Send = void (*)(const std::string& eventName);

// An eCPM is the price of a thousand impressions, so 12.5 means 0.0125 dollars for one.
constexpr float kImpressionsPerEcpm = 1000;
constexpr float kCentsPerDollar = 100;

// The suffix is part of the storage key, so changing one makes its total start again from nothing.
std::string KeyOf(AdType adType, const std::string& suffix) { return Format("BRX.AdRevenue.{}{}", adType, suffix); }

/// One step up of a total.
struct Growth {
    float total;
    float added;

    // Open below and closed above, so that a threshold belongs to one step only. Going from 0.99
    // to 1.02 crosses 1; the next step starts at 1.02 and doesn't.
    bool Crosses(float threshold) const { return total - added < threshold && threshold <= total; }
    // With a step of 0.5, going from 0.99 to 1.02 moves from one whole multiple to two. Passing
    // several multiples at once still counts as one.
    bool PassesMultipleOf(float step) const { return ToInt((total - added) / step) < ToInt(total / step); }
};

/// One variant of the revenue, by kind of ad.
struct Totals {
    std::string suffix;
    std::map<AdType, float> byType;

    // Enters all three kinds, even those with nothing stored, because Sum looks them up with at,
    // which throws on a missing key.
    explicit Totals(std::string keySuffix) : suffix(std::move(keySuffix)) {
        for (const AdType type : {AdType::Banner, AdType::Inter, AdType::Rewarded})
            byType[type] = Prefs::GetFloat(KeyOf(type, suffix));
    }

    float Sum() const { return byType.at(AdType::Banner) + byType.at(AdType::Inter) + byType.at(AdType::Rewarded); }

    // Starts from the stored value, taking a negative one as 0, and writes the result back at
    // once. The Growth returned holds the sum over all kinds, not just this kind's share.
    Growth Add(AdType type, float revenue) {
        const std::string key = KeyOf(type, suffix);
        byType[type] = std::max(Prefs::GetFloat(key), 0.0f) + revenue;
        Prefs::SetFloat(key, byType[type]);
        return {Sum(), revenue};
    }
};

struct Revenue {
    Totals raw{""};
    Totals zerothDay{"_Eq0"};
    Totals thirdDay{"_Eq3"};
    Event<RevenueType, float, float> onRevenueChanged;
    Event<RevenueType, float> onRevenueAdded;
};

Revenue& State() { return Static<Revenue>(); }

// The list is indexed by day, and days past its end weigh 1. With factors 1.5 and 1.2, day 0 gives
// 1.5, day 1 gives 1.2 and day 2 gives 1. A negative day counts as day 0.
float FactorOfToday(const std::vector<float>& factors) {
    const auto day = static_cast<std::size_t>(std::max(SessionTracker::DaysSinceFirstOpen(), 0));
    return day < factors.size() ? factors[day] : 1;
}

// Rounds, because a product such as 0.29 * 100 may fall just short of the whole number in floating
// point. Thresholds that round to the same cent share an event name.
int Cents(float dollars) { return RoundToInt(dollars * kCentsPerDollar); }

// Sends an event for each threshold crossed, which may be several: from 0 to 0.025, thresholds of
// 0.01 and 0.02 give Revenue_Reached_1 and Revenue_Reached_2.
void ReportCrossed(Growth growth, const std::vector<float>& thresholds, Send send, std::string_view suffix = "") {
    for (const float threshold : thresholds) {
        if (growth.Crosses(threshold)) send(Format("Revenue_Reached_{}{}", Cents(threshold), suffix));
    }
}

// Here the event is named after the dictionary's key, so the amount behind it can change without
// renaming the event.
void ReportCrossed(Growth growth, const BrenicData::StrFloatDict& thresholds, Send send, std::string_view suffix) {
    for (const auto& [name, threshold] : thresholds) {
        if (growth.Crosses(threshold)) send(Format("Revenue_Reached_{}{}", name, suffix));
    }
}

// Needs the raw total to be updated already, since the check for rewarded revenue below reads it
// from the state.
void ReportRawMilestones(Growth growth) {
    const BrenicData& data = BrenicData::Instance();
    ReportCrossed(growth, data.FirebaseRevenueEventLevels, &Analytics::LogEvent);
    ReportCrossed(growth, data.FacebookRevenueEventLevels, &FacebookSDK::LogEvent);
    ReportCrossed(growth, data.AppsflyerRevenueEventLevels, &AppsFlyer::LogEvent);
    const auto recurred = [](float step) { return Format("Revenue_Recurred_{}", Cents(step)); };
    for (const float step : data.FirebaseRecurringRevenueEventLevels) {
        if (growth.PassesMultipleOf(step)) Analytics::LogEvent(recurred(step), {{"revenue", growth.total}});
    }
    for (const float step : data.AppsflyerRecurringRevenueEventLevels) {
        if (growth.PassesMultipleOf(step)) AppsFlyer::LogEvent(recurred(step));
    }
    if (RevenueTracker::GetRewardedRevenue() <= 0) return;
    // Looks at the current step alone. A threshold passed on banners before the first rewarded
    // revenue isn't reported later with this suffix.
    ReportCrossed(growth, data.FirebaseRevenueWithRewardedEventLevels, &Analytics::LogEvent, "_Rwd");
    ReportCrossed(growth, data.AppsflyerRevenueWithRewardedEventLevels, &AppsFlyer::LogEvent, "_Rwd");
}

// Each weighted total grows at its own pace, so the same threshold may be reached on different
// impressions.
void ReportEqualizedMilestones(Growth zerothDay, Growth thirdDay) {
    const BrenicData& data = BrenicData::Instance();
    ReportCrossed(zerothDay, data.FirebaseEqualizedRevenueEventLevels, &Analytics::LogEvent, "_Eq0");
    ReportCrossed(zerothDay, data.AppsflyerEqualizedRevenueEventLevels, &AppsFlyer::LogEvent, "_Eq0");
    ReportCrossed(thirdDay, data.FirebaseEqualizedFilteredRevenueEventLevels, &Analytics::LogEvent, "_Eq3");
    ReportCrossed(thirdDay, data.AppsflyerEqualizedFilteredRevenueEventLevels, &AppsFlyer::LogEvent, "_Eq3");
}

}  // namespace

// Reaching the state is all that is needed: constructing it loads the nine stored figures, three
// kinds in three variants.
void RevenueTracker::Init() { State(); }

void RevenueTracker::AddAdRevenue(float ecpm, AdType adType) {
    // Written this way round to turn away NaN as well as negative values; a NaN would spoil the
    // stored totals for good. Zero passes, crosses no threshold and still reaches the listeners.
    if (!(ecpm >= 0)) return;
    Revenue& state = State();
    const float revenue = ecpm / kImpressionsPerEcpm;
    const Growth raw = state.raw.Add(adType, revenue);
    // Only the new amount is weighted. What earlier days added keeps the weight it had then.
    const Growth zerothDay = state.zerothDay.Add(adType, GetZerothDayEqualizedRevenue(revenue));
    const Growth thirdDay = state.thirdDay.Add(adType, GetThirdDayEqualizedRevenue(revenue));
    ReportRawMilestones(raw);
    ReportEqualizedMilestones(zerothDay, thirdDay);
    // The cast relies on both enums using the same numbers. Listeners get raw dollars, not
    // weighted ones.
    SafeInvoke(state.onRevenueChanged, static_cast<RevenueType>(adType), raw.total, revenue);
    SafeInvoke(state.onRevenueAdded, static_cast<RevenueType>(adType), revenue);
}

float RevenueTracker::GetTotalRevenue() { return State().raw.Sum(); }
float RevenueTracker::GetBannerRevenue() { return State().raw.byType.at(AdType::Banner); }
float RevenueTracker::GetInterRevenue() { return State().raw.byType.at(AdType::Inter); }
float RevenueTracker::GetRewardedRevenue() { return State().raw.byType.at(AdType::Rewarded); }
float RevenueTracker::GetTotalRevenueZerothDayEqualized() { return State().zerothDay.Sum(); }
float RevenueTracker::GetTotalRevenueThirdDayEqualized() { return State().thirdDay.Sum(); }

// Reads storage instead of the state. The two agree for the known suffixes because Add writes
// both.
float RevenueTracker::GetBannerRevenueRecorded(const std::string& calcType) {
    return Prefs::GetFloat(KeyOf(AdType::Banner, calcType));
}

float RevenueTracker::GetInterRevenueRecorded(const std::string& calcType) {
    return Prefs::GetFloat(KeyOf(AdType::Inter, calcType));
}

float RevenueTracker::GetRewardedRevenueRecorded(const std::string& calcType) {
    return Prefs::GetFloat(KeyOf(AdType::Rewarded, calcType));
}

void RevenueTracker::AddRevenueChangedListener(ChangedListener listener) {
    State().onRevenueChanged += std::move(listener);
}
void RevenueTracker::RemoveRevenueChangedListener(const ChangedListener& listener) {
    State().onRevenueChanged -= listener;
}

void RevenueTracker::AddRevenueAddedListener(AddedListener listener) { State().onRevenueAdded += std::move(listener); }
void RevenueTracker::RemoveRevenueAddedListener(const AddedListener& listener) { State().onRevenueAdded -= listener; }

float RevenueTracker::GetZerothDayEqualizedRevenue(float revenue) {
    return revenue * FactorOfToday(BrenicData::Instance().RevenueEqualizerFactors);
}

float RevenueTracker::GetThirdDayEqualizedRevenue(float revenue) {
    return revenue * FactorOfToday(BrenicData::Instance().FilteredRevenueEqualizerFactors);
}

// Weighting one dollar gives the factor itself, which is how today's factors are shown.
std::string RevenueTracker::GetServiceLog() {
    return Format("total revenue: {}\nad revenue: {}", GetTotalRevenue(), GetTotalAdRevenue()) +
           Format("\nbanner revenue: {}\ninter revenue: {}", GetBannerRevenue(), GetInterRevenue()) +
           Format("\nrewarded revenue: {}", GetRewardedRevenue()) +
           Format("\nzeroth day equalized revenue: {}", GetTotalRevenueZerothDayEqualized()) +
           Format("\nthird day equalized revenue: {}", GetTotalRevenueThirdDayEqualized()) +
           Format("\ncurrent zeroth day factor: {}", GetZerothDayEqualizedRevenue(1)) +
           Format("\ncurrent third day factor: {}", GetThirdDayEqualizedRevenue(1));
}

}  // namespace Kleb::Brenic::GameData
