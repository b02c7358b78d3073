#pragma once

#include "brenic/core/tracking/pause_reason.h"
#include "brenic/monetization/controllers/base_ad_controller.h"

namespace Kleb::Brenic::Monetization::Internal {

/// What interstitials and rewarded videos share: while active, the controller keeps one ad loading or loaded, backs off
/// when there is no fill, and holds a pause reason for as long as its ad plays.
class BaseFullscreenController : public BaseAdController, public virtual IFullscreenAd {
public:
    bool IsReady() const override;
    double LoadedAdEcpm() const override { return IsReady() ? LastLoadedEcpm() : 0; }
    float TimeSinceLastImpression() const override;

protected:
    /// How one of the two formats appears in logs and reports.
    struct Traits {
        AdType type;
        std::string_view logTag;
        const char* requestMessage;
        PauseReason pauseReason;
        const char* startKey;
        const char* endKey;
        void (*raiseLoaded)(float revenue);
    };

    explicit BaseFullscreenController(const Traits& traits) : BaseAdController(traits.type), _traits(traits) {}

    /// The handlers of "loaded" and "failed to load", which outlast a deactivation while a load is out.
    virtual void SetRequestEventsInternal() = 0;
    virtual void UnsetRequestEventsInternal() = 0;
    virtual void RequestInternal() = 0;
    virtual bool IsReadyInternal() const = 0;
    virtual void ShowInternal() = 0;

    void OnActivated() override;
    void OnDeactivated() override;

    /// Does nothing while a load is out.
    void Request();
    /// NoConnectionWithFill, NoConnection, NoFill, NoFillFirstRequest or Success.
    AdAttemptResult Availability() const;
    double LastLoadedEcpm() const { return _loadedAdRevenue * kImpressionsPerEcpm; }
    void RestartImpressionTime();
    void Note(std::string_view message) const;

    /// Pauses the application and hands the ad to the module. Gives what the module threw, if it did: then no ad plays,
    /// the next ad is asked for unless one is still loaded, and the caller ends the show as one that failed to play.
    std::optional<std::string> StartAd();
    void EndAd();
    /// Tries another ad, once for each show, and says whether it did.
    bool RetryAfterFailedToPlay(Text adID);
    void EndPause() const;
    /// From the start of a show until its ad closes or fails to play.
    bool IsPlaying() const;

    void OnLoaded(Text adID, Text networkName, double revenue, std::int64_t latencyMillis, Text message);
    void OnFailedToLoad(Text message);
    void OnImpressionTracked(float ecpm, Text screenName) const;
    void OnClicked(Text networkName, Text placementName, Text creativeId, double revenue) const;

private:
    /// So long ago that no sensible cooldown applies to the first ad.
    static constexpr float kNeverShown = -1000;

    void OnConnectionChanged(bool reachable);

    Traits _traits;
    bool _activeRequest = false;
    bool _retriedAfterFailedToPlay = false;
    int _fillCount = 0;
    float _lastImpressionTime = kNeverShown;
    double _loadedAdRevenue = 0;
};

}  // namespace Kleb::Brenic::Monetization::Internal
