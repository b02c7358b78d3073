#pragma once

#include <limits>

#include "brenic/monetization/controllers/base_fullscreen_controller.h"
#include "brenic/monetization/controllers/inter_config.h"

namespace Kleb::Brenic::Monetization::Internal {

/// Interstitials, whatever the mediation: decides whether an attempt may show one, reports every attempt, and makes an
/// attempt of its own when the player comes back after a long absence.
class BaseInterstitialController : public BaseFullscreenController, public IInterstitialController {
public:
    /// The screen of the last ad that was shown.
    static std::string& ScreenName();

    void Initialize() override;
    AdAttemptResult CanShow(const AdConditionModifier& modifier) const override;
    void Show(Text screenName, Delegate<AdAttemptResult> callback, const AdConditionModifier& modifier) override;

protected:
    /// For a mediation that can close an ad by itself.
    struct CloseButtonParams {
        int close_in_seconds = -1;
        int close_min_level = std::numeric_limits<int>::min();
        int close_max_level = std::numeric_limits<int>::max();
    };

    BaseInterstitialController();

    virtual void DelayedCloseInternal(int seconds) = 0;
    void DelayedClose(const CloseButtonParams& params);

    // The SDK's events.
    void OnInterstitialLoaded(Text adID, Text networkName, double revenue, std::int64_t latencyMillis, Text message) {
        OnLoaded(adID, networkName, revenue, latencyMillis, message);
    }
    void OnInterstitialFailedToLoad(Text message) { OnFailedToLoad(message); }
    void OnInterstitialShown(Text adID, Text message);
    void OnInterstitialImpressionTracked(float ecpm) { OnImpressionTracked(ecpm, ScreenName()); }
    void OnInterstitialClicked(Text networkName, Text placementName, Text creativeId, double revenue) {
        OnClicked(networkName, placementName, creativeId, revenue);
    }
    void OnInterstitialFailedToPlay(Text adID, Text message);
    void OnInterstitialDismissed(Text message);
    void OnInterstitialExpired() { Note("Cached ad expired"); }

    InterConfig _interConfig;

private:
    void ReadConfigs();
    void OnActivated() override;
    void OnDeactivated() override;
    void OnPauseStateChanged(bool paused);
    void NoteRefusal(AdAttemptResult result);
    /// Ends a show whose ad did not play, and tells its caller.
    void ReportFailedToPlay(Text message);
    void Answer(AdAttemptResult result);

    BGInterConfig _bgInterConfig;
    int _lastImpressionLevel = 0;
    Delegate<AdAttemptResult> _currentCallback;
};

}  // namespace Kleb::Brenic::Monetization::Internal
