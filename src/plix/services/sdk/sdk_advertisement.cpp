/*
 * Passes ad requests to the framework and brings its answers back to the game. A banner gets no
 * answer, an interstitial's answer goes out through the hub event, and a rewarded ad's answer goes
 * to the caller's callback or, in the editor, to the hub. A rewarded request also locks input and
 * starts a stopwatch in Timer, and whichever comes first, the ad's answer or the stopwatch,
 * unlocks input again.
 */
#include "brenic/data/analytics/analytics.h"
#include "brenic/monetization/ad_callbacks.h"
#include "brenic/monetization/ads.h"
#include "brenic/tools/geo_location.h"
#include "engine/core/format.h"
#include "plix/gameplay/gameplay_manager.h"
#include "plix/services/platform_detect.h"
#include "plix/services/sdk/sdk_manager.h"
#include "plix/services/timer.h"
#include "plix/ui/base/ui_button.h"

namespace Plix::SDKManager::Advertisement {
namespace {

using Kleb::Brenic::Monetization::AdCallbacks;
using Kleb::Brenic::Monetization::Ads;
using Kleb::Brenic::Monetization::AdType;

/// Seconds of game time, which stands still while an ad covers the game.
constexpr float kRewardedWatchdog = 5;

void Log(std::string_view message) { Logger::Log(LogTopic::ADSYSTEM, message); }

void OnInterstitialAnswer(AdAttemptResult result) {
    Log(Format("Interstitial callback: {}", result));
    Actions::OnInterstitialCallback(result);
}

// Without a running gameplay only the button flag changes.
void BlockInput(bool blocked) {
    UIButton::SetRewardedInAction(blocked);
    if (const auto gameplay = GameplayManager::Instance())
        blocked ? gameplay->DisableControl() : gameplay->EnableControl();
}

void Answer(const RewardedCallback& callback, RewardedAttemptResult result) {
    if (PlatformDetect::IsAndroid() || PlatformDetect::IsIOS()) callback(result);
    if (PlatformDetect::IsEditor()) Actions::OnRewardedCallback(result);
}

}  // namespace

void Banner::Show() {
    Log("Banner show requested");
    Ads::Banner().Show();
}

void Banner::Hide() {
    Log("Banner hide requested");
    Ads::Banner().Hide();
}

void Interstitial::Show(const std::string& tag) {
    // Readiness is only logged; the request goes out either way.
    Log(Format("Interstitial show requested with status: {}", Ads::Interstitial().IsReady()));
    Ads::Interstitial().Show(tag, &OnInterstitialAnswer);
}

int Interstitial::GetInterstitialShowCount() {
    return Kleb::Brenic::GameData::Analytics::GetImpressionCount(AdType::Inter);
}

void Rewarded::Show(const std::string& tag, RewardedCallback callback) {
    BlockInput(true);
    // Started before the ad is requested, so that an answer given at once already finds the
    // stopwatch to remove. The callback can run twice: with Aborted after 5 s, then with a late
    // answer.
    Timer::Instance()->StartTimer(ApplicationTime::RewardedInAction, kRewardedWatchdog, [callback] {
        BlockInput(false);
        Answer(callback, RewardedAttemptResult::Aborted);
    });
    Log(Format("Rewarded show requested with status: {}", IsReady()));
    Ads::RewardedInter().Show(tag, [callback](RewardedAttemptResult result) {
        Log(Format("Rewarded callback: {}", result));
        // Input is released before the callback runs, so a callback that disables control again is
        // not undone.
        BlockInput(false);
        // StartTimer refuses a key in use, so the key is freed before a callback that may request
        // the next ad.
        Timer::Instance()->RemoveTimer(ApplicationTime::RewardedInAction);
        Answer(callback, result);
    });
}

bool Rewarded::IsReady() { return Ads::RewardedInter().IsReady(); }

void Rewarded::AddPersistentRewardedAdLoadListener(Delegate<float> listener) {
    AdCallbacks::AddPersistentRewardedInterAdLoadListener(std::move(listener));
}

void Rewarded::RemovePersistentRewardedAdLoadListener(const Delegate<float>& listener) {
    AdCallbacks::RemovePersistentRewardedInterAdLoadListener(listener);
}

std::string Privacy::GetCountryCode() { return Kleb::Brenic::Tools::GeoLocation::GetLocationData().CountryCode; }

}  // namespace Plix::SDKManager::Advertisement
