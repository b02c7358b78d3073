#pragma once

#include "brenic/monetization/controllers/base_fullscreen_controller.h"
#include "engine/time/sequence.h"

namespace Kleb::Brenic::Monetization::Internal {

/// Rewarded videos, whatever the mediation. The reward is given once the SDK's reward notice and the ad's close have
/// both arrived, in either order; a close that no notice follows within a second is an abort.
class BaseRewardedController : public BaseFullscreenController, public IRewardedController {
public:
    /// The screen of the last ad that was shown.
    static std::string& ScreenName();

    void Show(Text screenName, Delegate<RewardedAttemptResult> callback) override;

protected:
    BaseRewardedController();

    // The SDK's events.
    void OnRewardedVideoLoaded(Text adID, Text networkName, double revenue, std::int64_t latencyMillis, Text message) {
        OnLoaded(adID, networkName, revenue, latencyMillis, message);
    }
    void OnRewardedVideoFailedToLoad(Text message) { OnFailedToLoad(message); }
    void OnRewardedVideoFailedToPlay(Text adID, Text message);
    void OnRewardedVideoShown(Text adID, Text networkName, Text message);
    void OnRewardedVideoImpressionTracked(float ecpm) { OnImpressionTracked(ecpm, ScreenName()); }
    void OnRewardedVideoClicked(Text networkName, Text placementName, Text creativeId, double revenue) {
        OnClicked(networkName, placementName, creativeId, revenue);
    }
    void OnRewardedVideoReceivedReward();
    void OnRewardedVideoClosed(Text message);
    void OnRewardedVideoLeavingApplication() { Note("Left application during ad"); }
    void OnRewardedVideoExpired() { Note("Cached ad expired"); }

private:
    void GiveReward();
    void Abort();
    /// Ends a show whose ad did not play, and tells its caller.
    void ReportFailedToPlay(Text message);
    /// Ends the show, and tells its caller.
    void Answer(RewardedAttemptResult result);

    bool _completedClosing = false;
    bool _receivedReward = false;
    SequenceHandle _abortCoroutine;
    Delegate<RewardedAttemptResult> _currentCallback;
};

}  // namespace Kleb::Brenic::Monetization::Internal
