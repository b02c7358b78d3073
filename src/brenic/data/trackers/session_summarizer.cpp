/*
 * Collects a session's figures in stored preferences and sends them when the next session starts.
 * Listeners set up by Init add ad revenue, ad time and level time as they occur, and copy the
 * frame rate figures whenever stability changes. LogSummary reads everything into local values,
 * resets the store for the session now beginning, and then sends the event, at once to Analytics
 * and after a delay to AppsFlyer. The reading has to come before the reset, since both use the
 * same keys.
 */
#include "brenic/data/trackers/session_summarizer.h"

#include <algorithm>

#include "brenic/core/coroutine_manager.h"
#include "brenic/core/tracking/app_pause_tracker.h"
#include "brenic/core/tracking/session_tracker.h"
#include "brenic/core/user_data.h"
#include "brenic/data/analytics/analytics.h"
#include "brenic/data/attribution/apps_flyer.h"
#include "brenic/data/trackers/fps_tracker.h"
#include "engine/core/format.h"
#include "engine/storage/prefs.h"

namespace Kleb::Brenic::GameData {
namespace {

using Prefs::GetFloat;
using Prefs::GetInt;

constexpr std::string_view kFirstLevel = "BRX.Session.FirstLevel";
constexpr std::string_view kAdRevenue = "BRX.Session.AdRevenue";
constexpr std::string_view kInterDuration = "BRX.Session.InterDuration";
// Installed games have it in this spelling.
constexpr std::string_view kRewardedDuration = "Brx.Session.RewardedDuration";
constexpr std::string_view kLevelDuration = "BRX.Session.LevelDuration";
constexpr std::string_view kAverageFps = "BRX.Session.AverageFPS";
constexpr std::string_view kSpikeCount = "BRX.Session.SpikeCount";
constexpr std::string_view kUnstableDuration = "BRX.Session.UnstableDuration";

// Anything longer is a player who walked away from the ad.
constexpr float kLongestRewarded = 180;
constexpr float kLongestInterstitial = 120;
constexpr float kAttributionDelay = 5;
// Rounds revenue to five decimals, so 0.1234567 is sent as 0.12346.
constexpr double kRevenueResolution = 1e5;

// Stores each addition straight away, so the sum carries on when the application is started again
// within a session.
void AddTo(std::string_view key, float amount) { Prefs::SetFloat(key, GetFloat(key) + amount); }

// Has to run before Reset. The last level is the progress at the moment of the call, when the new
// session is only starting.
EventParams Summary() {
    return {
        {"value", GetFloat(kAdRevenue)},
        {"currency", "USD"},
        {"dur", SessionTracker::PreviousSessionLength()},
        {"f_lvl", GetInt(kFirstLevel)},
        {"l_lvl", UserData::GetProgress()},
        {"uday", SessionTracker::GetActiveDayCount()},
        {"inter_dur", GetFloat(kInterDuration)},
        {"rewarded_dur", GetFloat(kRewardedDuration)},
        {"level_dur", GetFloat(kLevelDuration)},
        {"fps", GetFloat(kAverageFps)},
        {"spike", GetInt(kSpikeCount)},
        {"unstable_dur", GetFloat(kUnstableDuration)},
    };
}

// Also makes the current progress the first level of the session that begins.
void Reset() {
    for (const auto key :
         {kLevelDuration, kInterDuration, kRewardedDuration, kAdRevenue, kAverageFps, kUnstableDuration}) {
        Prefs::SetFloat(key, 0);
    }
    Prefs::SetInt(kSpikeCount, 0);
    Prefs::SetInt(kFirstLevel, UserData::GetProgress());
}

}  // namespace

void SessionSummarizer::Init() {
    // A 0 means that no first level has been recorded yet. Any other value belongs to a session
    // that may still be going on, and is left alone.
    if (GetInt(kFirstLevel) == 0) Prefs::SetInt(kFirstLevel, UserData::GetProgress());
    RevenueTracker::AddRevenueAddedListener(&AddSessionRevenue);
    AppPauseTracker::AddPersistentPauseReasonChangedListener(&CalculateAdDuration);
    FPSTracker::AddStabilityChangedListener(&SavePerformanceMetrics);
    Analytics::AddEventSentListener("level_advanced", &AddLevelDuration);
    SessionTracker::AddSessionStartListener(&LogSummary);
    // Covers a session that had already begun when the listener above was added.
    if (SessionTracker::IsNewSession()) LogSummary();
}

void SessionSummarizer::AddSessionRevenue(RevenueType type, float revenue) {
    // Relies on the numbering of the kinds, and leaves out Unknown, which is -1.
    if (type >= RevenueType::Banner && type <= RevenueType::Rewarded) AddTo(kAdRevenue, revenue);
}

// An event without a duration adds nothing, and a duration that can't be parsed counts as 0.
void SessionSummarizer::AddLevelDuration(const EventParams& eventParams) {
    const auto duration = std::ranges::find(eventParams, Analytics::LEVEL_DURATION_PARAM_KEY, &EventParam::Key);
    if (duration != eventParams.end())
        AddTo(kLevelDuration, ParseFloat(duration->ValueText().value_or("")).value_or(0));
}

void SessionSummarizer::CalculateAdDuration(PauseReason pauseReason, bool isAdded) {
    // The time is taken when the pause reason is removed, since only then has the ad run its
    // length.
    if (isAdded) return;
    const float seconds = AppPauseTracker::TimeSinceLastInternalPause();
    // Capped, so an ad left open for 400 s adds 180.
    if (pauseReason == PauseReason::RewardedVideo) AddTo(kRewardedDuration, std::min(seconds, kLongestRewarded));
    if (pauseReason == PauseReason::Interstitial) AddTo(kInterDuration, std::min(seconds, kLongestInterstitial));
}

// Overwrites instead of adding, because FPSTracker's figures already cover the whole session. The
// new state doesn't matter: both directions save.
void SessionSummarizer::SavePerformanceMetrics(bool) {
    Prefs::SetFloat(kAverageFps, static_cast<float>(FPSTracker::AverageFPS()));
    Prefs::SetInt(kSpikeCount, FPSTracker::SpikeCount());
    Prefs::SetFloat(kUnstableDuration, static_cast<float>(FPSTracker::TotalUnstableDuration()));
}

void SessionSummarizer::LogSummary() {
    // The first session has no predecessor to report.
    if (SessionTracker::IsFirstSessionEver()) return;
    const EventParams summary = Summary();
    // Taken as a value before the reset, because the delayed call below would find 0 in the store.
    const double revenue = std::nearbyint(GetFloat(kAdRevenue) * kRevenueResolution) / kRevenueResolution;
    Reset();
    Analytics::LogEvent("Session_Summary", summary);
    CoroutineManager::InvokeAfterSecondsRealtime(
        [revenue] { AppsFlyer::LogEvent("Session_Summary", {{"af_revenue", revenue}, {"af_currency", "USD"}}); },
        kAttributionDelay);
}

// The session length shown is SessionLength plus both capped ad durations.
std::string SessionSummarizer::GetServiceLog() {
    const float inter = GetFloat(kInterDuration);
    const float rewarded = GetFloat(kRewardedDuration);
    return Format("current level: {}\nactive day count: {}", UserData::GetProgress(),
                  SessionTracker::GetActiveDayCount()) +
           Format("\nsession length: {}", SessionTracker::SessionLength() + inter + rewarded) +
           Format("\nsession first level: {}\nsession ad revenue: {}", GetInt(kFirstLevel), GetFloat(kAdRevenue)) +
           Format("\nsession interstitial duration: {}\nsession rewarded duration: {}", inter, rewarded) +
           Format("\nsession level duration: {}\naverage fps: {}", GetFloat(kLevelDuration), GetFloat(kAverageFps)) +
           Format("\nspike count: {}\ntotal unstable duration: {}", GetInt(kSpikeCount), GetFloat(kUnstableDuration));
}

}  // namespace Kleb::Brenic::GameData
