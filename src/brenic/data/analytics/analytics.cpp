/*
 * Turns the game's reports into named events with parameters and passes them to the chosen
 * provider. The standard events go through LogEvent, while a few calls, such as revenue
 * impressions and progress, have provider methods of their own. An ad impression does more: it
 * raises a count kept by the base manager and sends that count as a user property. For rewarded
 * and interstitial ads it then sends milestone events, which can also go to Facebook and
 * AppsFlyer.
 */
#include "brenic/data/analytics/analytics.h"

#include <algorithm>

#include "brenic/core/config/brenic_data.h"
#include "brenic/core/user_data.h"
#include "brenic/data/analytics/analytics_manager_placeholder.h"
#include "brenic/data/analytics/firebase_analytics_manager.h"
#include "brenic/data/attribution/apps_flyer.h"
#include "brenic/data/provider_choice.h"
#include "brenic/data/social/facebook_sdk.h"
#include "platform/sdk/firebase.h"

namespace Kleb::Brenic::GameData {
namespace {

using Internal::BaseAnalyticsManager;
using Monetization::AdType;

// A CPM is the price of a thousand impressions, so a CPM of 5 means revenue of 0.005 for one.
constexpr float kImpressionsPerCpm = 1000;

// Fetched anew by each call, so the choice between Firebase and the placeholder rests with
// ChooseProvider alone.
BaseAnalyticsManager& Provider() {
    return Internal::ChooseProvider<BaseAnalyticsManager, Platform::Firebase::Analytics, Data::FirebaseAnalyticsManager,
                                    AnalyticsManagerPlaceholder>();
}

// Takes the fixed parameters by value and appends to that copy. Keys are not compared, so an extra
// named like a fixed parameter is added beside it and does not replace it.
EventParams Joined(EventParams fixed, const EventParams& extras) {
    fixed.insert(fixed.end(), extras.begin(), extras.end());
    return fixed;
}

// Raises the count before reporting it, so the property includes this impression: after 3 earlier
// ones it is sent as 4.
int CountImpression(AdType adType) {
    const int count = BaseAnalyticsManager::IncreaseImpressionCount(adType);
    Analytics::SetUserProperty(EnumName(adType) + "Seen", count);
    return count;
}

void LogImpressionMilestones(AdType adType, int count) {
    // The configuration lists read below exist for these two types only.
    if (adType != AdType::Rewarded && adType != AdType::Inter) return;
    const BrenicData& data = BrenicData::Instance();
    const auto isListed = [&](const std::vector<int>& rewardedLevels, const std::vector<int>& interLevels) {
        // Needs an exact match: with levels 5 and 10, the tenth impression sends the event and the
        // eleventh does not. A level listed after the count has passed it is not made up for.
        return std::ranges::count(adType == AdType::Rewarded ? rewardedLevels : interLevels, count) > 0;
    };
    const std::string name = Format("{}_Reached_{}", adType, count);
    if (isListed(data.FirebaseRewardedEventLevels, data.FirebaseInterstitialEventLevels)) Analytics::LogEvent(name);
    // The three lists are independent, so one impression may reach several services or none.
    // Facebook and AppsFlyer get the name in lower case.
    if (isListed(data.FacebookRewardedEventLevels, data.FacebookInterstitialEventLevels))
        FacebookSDK::LogEvent(ToLower(name));
    if (isListed(data.AppsflyerRewardedEventLevels, data.AppsflyerInterstitialEventLevels))
        AppsFlyer::LogEvent(ToLower(name));
}

}  // namespace

void Analytics::Init() { Provider().Init(); }
void Analytics::SubmitQueuedObjects() { Provider().SubmitQueuedObjects(); }
std::string Analytics::GetServiceLog() { return Provider().GetServiceLog(); }
std::string Analytics::GetAppId() { return Provider().GetAppId(); }

// Passes nullopt, which lets the provider tell an event without parameters from one with an empty
// list.
void Analytics::LogEvent(Text name) { Provider().LogEvent(name, std::nullopt); }
void Analytics::LogEvent(Text name, const EventParams& params) { Provider().LogEvent(name, params); }
void Analytics::SetUserProperty(Text name, Text value) { Provider().SetUserProperty(name, value); }
void Analytics::SetUserProperty(Text name, double value) { SetUserProperty(name, ToText(value)); }
void Analytics::SetCustomKey(Text key, Text value) { Provider().SetCustomKey(key, value); }
void Analytics::LogException(const std::exception& exception) { Provider().LogException(Describe(exception)); }
void Analytics::CrashlyticsLog(Text message) { Provider().CrashlyticsLog(message); }

void Analytics::AddEventSentListener(Text name, EventSentListener listener) {
    Provider().AddEventSentListener(name, std::move(listener));
}

void Analytics::RemoveEventSentListener(Text name, const EventSentListener& listener) {
    Provider().RemoveEventSentListener(name, listener);
}

void Analytics::LogLevelStartEvent(Text mode, int levelId, const EventParams& extras) {
    LogEvent("level_start", Joined({{"mode", mode}, {"id", levelId}}, extras));
}

// Sends the same event name as the overload without a mode, so the two differ in reports only by
// that parameter. A failure is -1, not 0.
void Analytics::LogLevelEndEvent(Text mode, int levelId, bool success, float duration, const EventParams& extras) {
    LogEvent(
        "level_advanced",
        Joined({{"mode", mode}, {"id", levelId}, {"status", success ? 1 : -1}, {LEVEL_DURATION_PARAM_KEY, duration}},
               extras));
}

void Analytics::LogLevelEndEvent(int levelId, bool success, float duration, const EventParams& extras) {
    LogEvent("level_advanced",
             Joined({{"id", levelId}, {"status", success ? 1 : -1}, {LEVEL_DURATION_PARAM_KEY, duration}}, extras));
}

void Analytics::LogLastLevelPlayedEvent(const EventParams& extras) {
    LogEvent("last_level_played", Joined({{"level", UserData::GetProgress()}}, extras));
    // AppsFlyer gets the bare event, without the level or the extras.
    AppsFlyer::LogEvent("Last_Level_Played");
}

void Analytics::LogGameCurrencyChangeEvent(Text screen, Text currency, int value, Text reason,
                                           const EventParams& extras) {
    LogEvent("game_currency_change",
             Joined({{"screen", screen}, {"cur", currency}, {"value", value}, {"reason", reason}}, extras));
}

void Analytics::LogGameCurrencyChangeEvent(Text screen, Text currency, int diffValue, int finalValue, Text reason,
                                           const EventParams& extras) {
    // "value" carries the change and "final" the amount after it: a diffValue of -20 with a
    // finalValue of 100 is sent as -20 and 100.
    const EventParams fixed = {
        {"screen", screen}, {"cur", currency}, {"value", diffValue}, {"final", finalValue}, {"reason", reason}};
    LogEvent("game_currency_change", Joined(fixed, extras));
}

void Analytics::LogUserMadeProgressEvent(int progress) { Provider().LogUserMadeProgressEvent(progress); }

void Analytics::LogFullscreenAdImpressionEvent(AdType adType, float cpm, Text screen) {
    LogEvent(EnumName(adType) + "_Impression", {{"cpm", cpm}, {"screen", screen}});
    // CountImpression runs first as the argument, so the milestone check sees the new count. The
    // impression event itself has been logged before both.
    LogImpressionMilestones(adType, CountImpression(adType));
}

void Analytics::LogBannerImpressionEvent(float cpm, std::int64_t latencyMillis) {
    LogEvent("Banner_Impression", {{"cpm", cpm}, {"revenue", cpm / kImpressionsPerCpm}, {"latency", latencyMillis}});
    // Banners are counted but have no milestones, so the returned count is dropped.
    CountImpression(AdType::Banner);
}

int Analytics::GetImpressionCount(AdType adType) { return BaseAnalyticsManager::GetImpressionCount(adType); }

void Analytics::LogAdImpressionEvent(Text platform, Text source, Text adUnitName, Text format,
                                     std::optional<double> value, Text currency) {
    // The optional value is handed on as it is, so a missing revenue stays distinct from zero.
    Provider().LogAdImpressionEvent(platform, source, adUnitName, format, value, currency);
}

void Analytics::LogInterAdAttemptEvent(AdType adType, Text screenName, Monetization::AdAttemptResult result) {
    // The result is sent as its number, so renumbering the enumerators would change the meaning of
    // reports.
    LogEvent(EnumName(adType) + "_Attempt", {{"screen", screenName}, {"status", static_cast<int>(result)}});
}

void Analytics::LogRewardedAdAttemptEvent(AdType adType, Text screenName, Monetization::RewardedAttemptResult result) {
    // The cast only carries the number through, as it is turned back into an int there. Read the
    // status of a rewarded attempt by RewardedAttemptResult, not by the type it passes through.
    LogInterAdAttemptEvent(adType, screenName, static_cast<Monetization::AdAttemptResult>(result));
}

void Analytics::LogAdLoadedEvent(AdType adType, Text network, double revenue, double latencyMillis) {
    LogEvent(EnumName(adType) + "_Loaded", {{"network", network}, {"revenue", revenue}, {"latency", latencyMillis}});
}

void Analytics::LogAdRequestEvent(AdType adType, double ceiling) {
    LogEvent(EnumName(adType) + "_Request", {{"ceiling", ceiling}});
}

void Analytics::LogBannerClickEvent(Text network, Text placementName, Text creativeId, double revenue) {
    // Shares the fullscreen path, so banner clicks have the same parameters and differ only in the
    // event's prefix.
    LogFullscreenAdClickEvent(AdType::Banner, network, placementName, creativeId, revenue);
}

void Analytics::LogFullscreenAdClickEvent(AdType adType, Text network, Text placementName, Text creativeId,
                                          double revenue) {
    LogEvent(EnumName(adType) + "_Clicked",
             {{"network", network}, {"placement", placementName}, {"creative", creativeId}, {"revenue", revenue}});
}

void Analytics::LogUserIdSetEvent(Text id, Text source) { LogEvent("user_id_set", {{"id", id}, {"source", source}}); }

void Analytics::LogUserIdAttemptEvent(Tools::CloudSaveResult result, Text attemptType) {
    LogEvent("user_id_attempt", {{"result", static_cast<int>(result)}, {"type", attemptType}});
}

}  // namespace Kleb::Brenic::GameData
