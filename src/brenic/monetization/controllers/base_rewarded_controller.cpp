/*
 * Shows rewarded videos and joins two notices of the SDK, the reward and the close, into one
 * answer, whichever comes first. _receivedReward and _completedClosing remember what has arrived:
 * both together give Success, while a close that no reward follows in time gives Aborted. An ad
 * that can't be played ends in FailedToPlay. Once a show has started, its result goes through
 * Answer, which stops the timer and clears the flags before it calls back.
 */
#include "brenic/monetization/controllers/base_rewarded_controller.h"

#include "brenic/admin/super_user.h"
#include "brenic/core/coroutine_manager.h"
#include "brenic/core/log.h"
#include "brenic/core/tracking/connection_listener.h"
#include "brenic/data/analytics/analytics.h"
#include "brenic/monetization/ad_callbacks.h"

namespace Kleb::Brenic::Monetization::Internal {
namespace {

using enum RewardedAttemptResult;

/// Some networks send the reward after the close.
constexpr float kSecondsToWaitForReward = 1;

struct LastShow {
    std::string screenName;
};

void LogAttempt(Text screenName, RewardedAttemptResult result) {
    GameData::Analytics::LogRewardedAdAttemptEvent(AdType::Rewarded, screenName, result);
}

}  // namespace

std::string& BaseRewardedController::ScreenName() { return Static<LastShow>().screenName; }

BaseRewardedController::BaseRewardedController()
    : BaseFullscreenController({AdType::Rewarded, Tag::RWD, "Request for rewarded video is invoked",
                                PauseReason::RewardedVideo, "rwd_start", "rwd_end",
                                &AdCallbacks::RaiseRewardedLoaded}) {}

void BaseRewardedController::Show(Text screenName, Delegate<RewardedAttemptResult> callback) {
    const auto refuse = [&](RewardedAttemptResult result) {
        LogAttempt(screenName, result);
        SafeInvoke(callback, result);
    };
    // The cast relies on both enums giving the results of Availability the same numeric values.
    const auto availability = [this] { return static_cast<RewardedAttemptResult>(Availability()); };

    Log::Info(Tag::RWD, "Invoked show at screen: " + screenName);
    if (!IsActivated()) {
        Note("Component is not ready");
        return refuse(NotReady);
    }
    if (!ConnectionListener::Reachable()) {
        refuse(availability());
        return Note("No internet connection");
    }
    // The previous caller still waits for its answer.
    if (_abortCoroutine.IsRunning()) Abort();
    if (!IsReadyInternal()) {
        Note("Ad is not ready. Trying to send request");
        refuse(availability());
        return Request();
    }
    // A notice that came too late for the previous ad must not pay for this one.
    _completedClosing = _receivedReward = false;
    _currentCallback = callback;
    ScreenName() = screenName;
    // Success here means only that the show was started; FailedToPlay or Aborted may be logged for
    // the same show later.
    LogAttempt(screenName, Success);
    RestartImpressionTime();
    const auto error = StartAd();
    Note("Trying to show");
    if (error) ReportFailedToPlay(*error);
}

void BaseRewardedController::OnRewardedVideoShown(Text adID, Text, Text message) {
    _flowController->OnAdShown(adID);
    ++Admin::SuperUser::RewardedStats().ImpressionCount;
    Note("Shown: " + message);
}

void BaseRewardedController::OnRewardedVideoFailedToPlay(Text adID, Text message) {
    if (!RetryAfterFailedToPlay(adID)) ReportFailedToPlay(message);
}

void BaseRewardedController::ReportFailedToPlay(Text message) {
    LogAttempt(ScreenName(), FailedToPlay);
    EndPause();
    Answer(FailedToPlay);
    Note("Failed to play: " + message);
}

void BaseRewardedController::OnRewardedVideoReceivedReward() {
    _receivedReward = true;
    Note("Earned reward");
    // The close came first and its timer still runs, so the reward completes the show now.
    if (_completedClosing) return GiveReward();
    // The ad has played out, and some networks never send its close: the next one is asked for now, not then.
    if (IsPlaying()) Request();
}

void BaseRewardedController::OnRewardedVideoClosed(Text message) {
    // Read now, because GiveReward ends in Answer, which clears _receivedReward before the check
    // at the end.
    const bool hasAskedForNext = _receivedReward;
    _completedClosing = true;
    EndAd();
    AdCallbacks::RaiseRewardedDismissed();
    Note("Closed: " + message);
    if (_receivedReward) {
        GiveReward();
    } else {
        // If the ad closes at second 10 with no reward, Abort runs at second 11; a reward at 10.4
        // reaches Answer first and stops it. The handle also tells Show that a caller is still
        // waiting.
        _abortCoroutine = CoroutineManager::InvokeAfterSecondsRealtime({this, &BaseRewardedController::Abort},
                                                                       kSecondsToWaitForReward);
    }
    // A reward that came during the ad has already sent this request.
    if (!hasAskedForNext) Request();
}

void BaseRewardedController::GiveReward() {
    Answer(Success);
    Note("Received reward");
}

// Runs when the wait for the reward is over, or earlier from Show when the next show begins during
// that wait.
void BaseRewardedController::Abort() {
    LogAttempt(ScreenName(), Aborted);
    Answer(Aborted);
    Note("Aborted");
}

void BaseRewardedController::Answer(RewardedAttemptResult result) {
    // All is tidied up first, since the callback may start the next show.
    std::exchange(_abortCoroutine, {}).Stop();
    // With the flags cleared, a reward that comes after an abort finds no close to complete and
    // pays nobody.
    _completedClosing = _receivedReward = false;
    SafeInvoke(std::exchange(_currentCallback, {}), result);
}

}  // namespace Kleb::Brenic::Monetization::Internal
