/*
 * Answers each attempt to show an interstitial, either with the reason for a refusal or, once an
 * ad has been started, with how it ended. CanShow weighs the player's state, the limits from the
 * remote configs and the stock of ads; Show then stores the callback and the screen name before it
 * starts the ad. The SDK's events finish the show through OnInterstitialDismissed or
 * OnInterstitialFailedToPlay. A return from the background goes through the same Show, with limits
 * of its own.
 */
#include "brenic/monetization/controllers/base_interstitial_controller.h"

#include <algorithm>

#include "brenic/admin/super_user.h"
#include "brenic/core/log.h"
#include "brenic/core/tracking/app_pause_tracker.h"
#include "brenic/core/tracking/session_tracker.h"
#include "brenic/core/user_data.h"
#include "brenic/data/analytics/analytics.h"
#include "brenic/data/remote_config/rc.h"
#include "brenic/monetization/ad_callbacks.h"
#include "brenic/monetization/ads.h"
#include "brenic/monetization/penalty_manager.h"
#include "engine/core/static.h"
#include "engine/scene/scenes.h"

namespace Kleb::Brenic::Monetization::Internal {
namespace {

using enum AdAttemptResult;
using Admin::SuperUser;
using GameData::RemoteConfigManager;
using Tools::PenaltyManager;

constexpr const char* kBackgroundScreen = "background";
/// A return this soon after one of the application's own pauses is no return of the player's.
constexpr float kQuietSecondsAfterInternalPause = 3;
constexpr float kSufficientShareOfAbsence = 0.75f;

// The type is local to this file, so the interstitials' screen name is kept apart from the one
// that the rewarded videos store in their own LastShow.
struct LastShow {
    std::string screenName;
};

void LogAttempt(Text screenName, AdAttemptResult result) {
    GameData::Analytics::LogInterAdAttemptEvent(AdType::Inter, screenName, result);
}

}  // namespace

std::string& BaseInterstitialController::ScreenName() { return Static<LastShow>().screenName; }

BaseInterstitialController::BaseInterstitialController()
    : BaseFullscreenController({AdType::Inter, Tag::INT, "Request is invoked", PauseReason::Interstitial, "inter_start",
                                "inter_end", &AdCallbacks::RaiseInterstitialLoaded}) {}

void BaseInterstitialController::Initialize() {
    // The limits are read before the base class starts up, so that they are in place for an
    // attempt made as soon as the controller is active. Each later fetch reads them again.
    ReadConfigs();
    RemoteConfigManager::AddFetchListener(Action(this, [this] { ReadConfigs(); }));
    BaseFullscreenController::Initialize();
}

void BaseInterstitialController::ReadConfigs() {
    _interConfig = RemoteConfigManager::GetJsonClass(GameData::RC::BRX_interstitial_interval, InterConfig());
    _bgInterConfig = RemoteConfigManager::GetJsonClass(GameData::RC::BRX_background_interstitial, BGInterConfig());
}

void BaseInterstitialController::OnActivated() {
    AppPauseTracker::AddPersistentPauseStateChangedListener({this, &BaseInterstitialController::OnPauseStateChanged});
    BaseFullscreenController::OnActivated();
}

void BaseInterstitialController::OnDeactivated() {
    AppPauseTracker::RemovePersistentPauseStateChangedListener(
        {this, &BaseInterstitialController::OnPauseStateChanged});
    BaseFullscreenController::OnDeactivated();
}

AdAttemptResult BaseInterstitialController::CanShow(const AdConditionModifier& modifier) const {
    const int progress = UserData::GetProgress();
    // A negative value in the modifier means that the configured one applies. Zero is a real
    // value: a Cooldown of 0 switches the waiting time off.
    const int minimumLevel = modifier.MinimumLevel >= 0 ? modifier.MinimumLevel : Ads::InterstitialMinimumLevel();
    const int cooldown = modifier.Cooldown >= 0 ? modifier.Cooldown : _interConfig.CooldownAt(progress);

    // The order of the checks matters, since the first one that fails becomes the reported result:
    // a player with no ads gets NoAds even when offline.
    if (!modifier.IgnoreNoAds && UserData::HasNoAds()) return NoAds;
    if (!IsActivated()) return NotReady;
    if (progress < minimumLevel) return LowLevel;
    if (TimeSinceLastImpression() < static_cast<float>(cooldown)) return Cooldown;
    // With the last impression at level 10 and an interval of 3, level 12 is refused (12 - 10 = 2)
    // and level 13 passes. The modifier can't change this interval.
    if (progress - _lastImpressionLevel < _interConfig.levelInterval) return LevelCooldown;
    if (const AdAttemptResult availability = Availability(); availability != Success) return availability;
    // A MinimumEcpm of 0 or less switches this check off, and an ad that earns exactly the minimum
    // passes.
    return modifier.MinimumEcpm > 0 && LastLoadedEcpm() < modifier.MinimumEcpm ? LowEcpm : Success;
}

void BaseInterstitialController::Show(Text screenName, Delegate<AdAttemptResult> callback,
                                      const AdConditionModifier& modifier) {
    Log::Info(Tag::INT, "Invoked show at screen: " + screenName);
    const AdAttemptResult result = CanShow(modifier);
    LogAttempt(screenName, result);
    if (result != Success) {
        NoteRefusal(result);
        return callback(result);
    }
    _currentCallback = std::move(callback);
    ScreenName() = screenName;
    // Without ResetCooldown the show leaves both the time and the level of the last impression
    // alone, so it doesn't delay the next ad.
    if (modifier.ResetCooldown) {
        RestartImpressionTime();
        _lastImpressionLevel = UserData::GetProgress();
    }
    const auto error = StartAd();
    PenaltyManager::RegisterInterstitialWatched();
    Note("Trying to show");
    if (error) ReportFailedToPlay(*error);
}

void BaseInterstitialController::NoteRefusal(AdAttemptResult result) {
    Admin::DetailedAdStats& stats = SuperUser::InterStats();
    switch (result) {
        case NoFill:
        case NoFillFirstRequest:
            Note("Ad is not ready");
            ++stats.NoFillCount;
            // It is not the player's fault.
            PenaltyManager::RegisterInterstitialWatched();
            // Does nothing if a load is already out, so repeated attempts don't pile up requests.
            return Request();
        case NoConnection:
        case NoConnectionWithFill:
            Note(result == NoConnection ? "No internet connection" : "Ad is ready but no internet connection");
            ++stats.NoConnectionCount;
            return PenaltyManager::RegisterInterstitialMissed();
        case LowEcpm:
            ++stats.LowEcpmCount;
            return Note("Ecpm is lower than expected");
        case Cooldown:
            ++stats.CooldownCount;
            return Note("Cooldown is not passed yet");
        case LowLevel:
            ++stats.LowLevelCount;
            return Note("User level is lower than expected");
        case NotReady:
            return Note("Component is not ready");
        case NoAds:
            return Note("User has no ads");
        default:
            return;
    }
}

void BaseInterstitialController::OnPauseStateChanged(bool paused) {
    // Only a resume goes on from here; the start of a pause is ignored.
    if (paused || AppPauseTracker::TimeSinceLastInternalResume() < kQuietSecondsAfterInternalPause) return;
    if (std::ranges::count(_bgInterConfig.restrictedScenes, Scenes::Active().name) > 0) {
        return LogAttempt(kBackgroundScreen, SceneRestriction);
    }
    const int required = _bgInterConfig.RequiredTimeAt(UserData::GetProgress());
    // With 40 seconds required, an absence of 30 gives 30 / 40 = 0.75 and is too short, while 31
    // gives 0.775 and goes on. A requirement of 0 accepts any absence, and testing for it first
    // avoids a division by zero.
    const bool wasTooShort = required != 0 && SessionTracker::LastBackgroundLength() / static_cast<float>(required) <=
                                                  kSufficientShareOfAbsence;
    // The required time also serves as the cooldown, in full and not at three quarters: after 31
    // seconds away CanShow still refuses if the last impression was less than 40 seconds ago.
    if (!wasTooShort) Show(kBackgroundScreen, {}, {.MinimumLevel = _bgInterConfig.minimumLevel, .Cooldown = required});
}

void BaseInterstitialController::DelayedClose(const CloseButtonParams& params) {
    const int progress = UserData::GetProgress();
    // Both bounds belong to the range, and the defaults of CloseButtonParams let every level
    // through.
    if (progress >= params.close_min_level && progress <= params.close_max_level) {
        DelayedCloseInternal(params.close_in_seconds);
    }
}

void BaseInterstitialController::OnInterstitialShown(Text adID, Text message) {
    _flowController->OnAdShown(adID);
    ++SuperUser::InterStats().ImpressionCount;
    Note("Shown: " + message);
}

void BaseInterstitialController::OnInterstitialFailedToPlay(Text adID, Text message) {
    // While the retry succeeds the caller hears nothing; it is told of a failure only when no
    // further ad could be started.
    if (!RetryAfterFailedToPlay(adID)) ReportFailedToPlay(message);
}

void BaseInterstitialController::ReportFailedToPlay(Text message) {
    // Show has already logged this attempt as Success, so a show that fails leaves two events. The
    // pause ends before the answer, so the callback runs with this ad's pause reason gone.
    LogAttempt(ScreenName(), FailedToPlay);
    EndPause();
    Answer(FailedToPlay);
    Note("Failed to play: " + message);
}

void BaseInterstitialController::OnInterstitialDismissed(Text message) {
    EndAd();
    Answer(Success);
    AdCallbacks::RaiseInterstitialDismissed();
    Note("Closed: " + message);
    Request();
}

void BaseInterstitialController::Answer(AdAttemptResult result) {
    // The member is emptied before the call, so the callback may start another show and store its
    // own callback, and a repeated event finds nothing left to answer.
    SafeInvoke(std::exchange(_currentCallback, {}), result);
}

}  // namespace Kleb::Brenic::Monetization::Internal
