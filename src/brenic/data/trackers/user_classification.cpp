/*
 * Sorts new players into an early class and keeps what they earned on recent days. The class is
 * set by the first interstitial and rewarded fills, by the campaign name and by the number of
 * sessions, and goes through SetEarlyClass, which stores and publishes changes only. Daily revenue
 * lives in two parallel lists, days and revenues, whose entries are added and removed together.
 * They are loaded by Init, written when the application pauses and moved on to a new day when it
 * resumes.
 */
#include "brenic/data/trackers/user_classification.h"

#include "brenic/core/json/brenic_json.h"
#include "brenic/core/tracking/app_pause_tracker.h"
#include "brenic/core/tracking/session_tracker.h"
#include "brenic/data/analytics/analytics.h"
#include "brenic/data/attribution/apps_flyer.h"
#include "brenic/data/trackers/revenue_tracker.h"
#include "brenic/monetization/ad_callbacks.h"
#include "engine/core/static.h"
#include "engine/storage/prefs.h"

namespace Kleb::Brenic::GameData {
namespace {

using Monetization::AdCallbacks;
using Monetization::AdType;

constexpr std::string_view kClassKey = "BRX.UserClass.EarlyClass";
constexpr std::string_view kDaysKey = "BRX.UserClass.Days";
constexpr std::string_view kRevenuesKey = "BRX.UserClass.Revenue";
constexpr int kSessionLimit = 20;
// Today and the eight days before it are kept, so the lists hold at most nine entries.
constexpr int kWindowDays = 8;

struct FirstFill {
    AdType adType;
    std::string_view key;
    /// Dollars for one impression.
    float goodAbove;

    // The lowest float stands for a fill that hasn't happened, which lets a real fill of 0 dollars
    // count as evaluated.
    float Stored() const { return Prefs::GetFloat(key, std::numeric_limits<float>::lowest()); }
};

constexpr FirstFill kFirstInter = {AdType::Inter, "BRX.UserClass.FirstIntRevenue", 0.064f};
constexpr FirstFill kFirstRewarded = {AdType::Rewarded, "BRX.UserClass.FirstRwdRevenue", 0.072f};

template <class T>
std::vector<T> LoadList(std::string_view key) {
    // Text that is missing or can't be read gives an empty list.
    return BrenicJson::Deserialize<std::vector<T>>(Prefs::GetString(key)).value_or(std::vector<T>());
}

struct Classification {
    EarlyUserClass earlyClass = EarlyUserClass::None;
    /// The days since the first start on which there was a session, and what each of them earned.
    std::vector<int> days;
    std::vector<float> revenues;
};

Classification& State() { return Static<Classification>(); }

void SetEarlyClass(EarlyUserClass earlyClass) {
    // Puts the new class in place and stops if it was the same, so the property isn't sent again
    // needlessly.
    if (std::exchange(State().earlyClass, earlyClass) == earlyClass) return;
    Prefs::SetInt(kClassKey, static_cast<int>(earlyClass));
    Analytics::SetUserProperty("e_class", static_cast<int>(earlyClass));
}

void Evaluate(const FirstFill& fill, float revenue) {
    // Taking the maximum lets a weak fill leave a higher class standing. An impression worth 0.07
    // dollars is good for an interstitial, above 0.064, but not for a rewarded ad, which needs
    // more than 0.072.
    SetEarlyClass(
        std::max(State().earlyClass, revenue > fill.goodAbove ? EarlyUserClass::Potential : EarlyUserClass::Normal));
    Prefs::SetFloat(fill.key, revenue);
    Analytics::LogEvent("first_ad_fill", {{"value", revenue}, {"type", EnumName(fill.adType)}});
}

void CheckCampaign(const ConversionData& data) {
    if (Contains(data.CampaignName.value_or(""), "purchase")) SetEarlyClass(EarlyUserClass::Potential);
}

void CheckSessionLimit() {
    // Set without a maximum, so past the limit even Potential becomes Normal.
    if (SessionTracker::GetSessionCount() > kSessionLimit) SetEarlyClass(EarlyUserClass::Normal);
}

void EvaluateNewDay() {
    auto& [earlyClass, days, revenues] = State();
    const int today = SessionTracker::DaysSinceFirstOpen();
    // Returns if today has its entry, and also if the clock was set back to an earlier day, which
    // keeps the list in ascending order.
    if (!days.empty() && days.back() >= today) return;
    days.push_back(today);
    revenues.push_back(0);
    // On day 10, entries before day 2 go: 1, 2, 9 becomes 2, 9, 10. The loop ends at the latest at
    // the entry just added.
    while (days.front() < today - kWindowDays) {
        days.erase(days.begin());
        revenues.erase(revenues.begin());
    }
}

// Needs an entry to exist, which is why Init calls EvaluateNewDay before adding this listener.
// Revenue goes to the latest entry, even if midnight has passed since the last resume.
void AddRevenue(RevenueType, float revenue) { State().revenues.back() += revenue; }

void SaveDataOrEvaluateNewDay(bool paused) {
    if (!paused) return EvaluateNewDay();
    Prefs::SetString(kDaysKey, BrenicJson::Serialize(State().days));
    Prefs::SetString(kRevenuesKey, BrenicJson::Serialize(State().revenues));
}

}  // namespace

void UserClassification::Init() {
    // Listens only while no first fill is stored, so the evaluation isn't repeated in later runs.
    if (GetFirstRewardedRevenue() < 0) AdCallbacks::AddPersistentRewardedAdLoadListener(&EvaluateFirstRewardedFill);
    if (GetFirstInterRevenue() < 0) AdCallbacks::AddPersistentInterstitialAdLoadListener(&EvaluateFirstInterFill);
    State() = {static_cast<EarlyUserClass>(Prefs::GetInt(kClassKey)), LoadList<int>(kDaysKey),
               LoadList<float>(kRevenuesKey)};
    // The lists are stored under separate keys. If their lengths differ, missing revenues become 0
    // and surplus ones are dropped, so that both can be erased in step.
    State().revenues.resize(State().days.size());
    EvaluateNewDay();
    RevenueTracker::AddRevenueAddedListener(&AddRevenue);
    AppPauseTracker::AddPersistentPauseStateChangedListener(&SaveDataOrEvaluateNewDay);
    // From here on the class is settled as Normal, so neither the campaign nor the session count
    // is listened to.
    if (SessionTracker::GetSessionCount() >= kSessionLimit) return SetEarlyClass(EarlyUserClass::Normal);
    AppsFlyer::AddConversionListener(&CheckCampaign);
    SessionTracker::AddSessionStartListener(&CheckSessionLimit);
}

void UserClassification::EvaluateFirstInterFill(float revenue) {
    Evaluate(kFirstInter, revenue);
    // Removes itself once the first fill is evaluated; later fills in this run don't count.
    AdCallbacks::RemovePersistentInterstitialAdLoadListener(&EvaluateFirstInterFill);
}

void UserClassification::EvaluateFirstRewardedFill(float revenue) {
    Evaluate(kFirstRewarded, revenue);
    AdCallbacks::RemovePersistentRewardedAdLoadListener(&EvaluateFirstRewardedFill);
}

EarlyUserClass UserClassification::EarlyClass() { return State().earlyClass; }
float UserClassification::GetFirstInterRevenue() { return kFirstInter.Stored(); }
float UserClassification::GetFirstRewardedRevenue() { return kFirstRewarded.Stored(); }

std::string UserClassification::GetServiceLog() {
    return Format("early class: {}\nfirst rewarded fill: {}\nfirst interstitial fill: {}\ndaily revenues: {}",
                  EarlyClass(), GetFirstRewardedRevenue(), GetFirstInterRevenue(),
                  BrenicJson::Serialize(State().revenues));
}

}  // namespace Kleb::Brenic::GameData
