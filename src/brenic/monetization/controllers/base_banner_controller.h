#pragma once

#include "brenic/core/tracking/pause_reason.h"
#include "brenic/monetization/bottom_area/bottom_area.h"
#include "brenic/monetization/controllers/base_ad_controller.h"
#include "engine/runtime/device.h"
#include "engine/time/sequence.h"

namespace Kleb::Brenic::Monetization::Internal {

/// Flags that say why the banner may not exist, or may not be seen.
enum class BannerBlocker {
    None = 0,
    Network = 1,
    Orientation = 2,
    Deactivate = 4,
    ManualDestroy = 8,
    ManualHide = 16,
    FullscreenAd = 32,
    /// Being offline keeps the strip, for the penalty banners.
    NoSafeArea = Orientation | Deactivate | ManualDestroy,
    Destroy = Network | NoSafeArea,
    NoBannerArea = ManualHide,
    Hide = ManualHide,
};
ENGINE_ENUM_NAMES(BannerBlocker, None, Network, Orientation, Deactivate, ManualDestroy, ManualHide, FullscreenAd)

/// The bottom banner, whatever the mediation. Every change of the blockers becomes a request to create, destroy, show
/// or hide it, and reserves or frees the bottom area. The SDK refreshes the banner by itself, unless floor steps are
/// on: in that manual flow the controller schedules each load.
class BaseBannerController : public BaseAdController, public IBannerController {
public:
    void Initialize() override;

    /// Stays true for a banner that is only hidden.
    bool OnScreen() const override { return _isOnScreen; }
    double LoadedAdEcpm() const override;
    void Create() override { SetManualDestroy(false); }
    void Destroy() override { SetManualDestroy(true); }
    void Show() override { SetManualHide(false); }
    void Hide() override { SetManualHide(true); }

protected:
    BaseBannerController() : BaseAdController(AdType::Banner) {}

    virtual void CreateInternal() = 0;
    virtual void DestroyInternal() = 0;
    virtual void LoadInternal() = 0;
    virtual void ShowInternal() = 0;
    virtual void HideInternal() = 0;
    virtual void SetManualFlowInternal(bool enabled) = 0;
    virtual void SetRefreshRateInternal(int seconds) = 0;
    void OnInitialized() override;

    // The SDK's events. "Shown" comes for every banner that has loaded.
    void OnBannerShown(Text adID, Text networkName, double revenue, Text message);
    void OnBannerImpressionTracked(float ecpm, std::int64_t latencyMillis);
    void OnBannerFailedToLoad(Text message);
    void OnBannerClicked(Text networkName, Text placementName, Text creativeId, double revenue);
    void OnBannerExpanded() { Note("Expanded"); }
    void OnBannerCollapsed() { Note("Collapsed"); }
    void OnBannerExpired() { Note("Expired"); }
    void OnBannerClosed() { Note("Closed"); }
    void OnBannerLeavingApplication() { Note("Left application"); }

    // Each takes its step only if the blockers really change, and ignores a value with a blocker of the other kind.
    void Create(BannerBlocker removedBlocker);
    void Destroy(BannerBlocker addedBlocker);
    void Show(BannerBlocker removedBlocker);
    void Hide(BannerBlocker addedBlocker);

    virtual bool AutoRefresh() const { return !_flowController->FloorStepIsActive(); }
    bool IsDestroyed() const { return Has(BannerBlocker::Destroy); }
    bool IsHidden() const { return Has(BannerBlocker::Hide); }
    static Vec2 GetSize();

private:
    static void Note(std::string_view message);

    void OnActivated() override;
    void OnDeactivated() override;
    Delegate<bool> ManualFlowSetter() override;
    void OnConnectionChanged(bool reachable) { SetDestroyedBy(BannerBlocker::Network, !reachable); }
    void OnOrientationChanged(ScreenOrientation orientation, Vec2);
    /// The banner stays where it is under a full-screen ad.
    void OnPauseReasonChanged(PauseReason, bool) {}
    void SetRefreshRate();

    bool Has(BannerBlocker anyOf) const;
    std::string BlockerNames() const;
    void SetManualDestroy(bool destroy);
    void SetManualHide(bool hide);
    void SetDestroyedBy(BannerBlocker blocker, bool isSet) { isSet ? Destroy(blocker) : Create(blocker); }
    /// Says whether any of them is new.
    bool AddBlockers(BannerBlocker blockers);
    /// Says whether all of them were set.
    bool RemoveBlockers(BannerBlocker blockers);
    void SetBannerArea();
    void ExecuteCreate();
    void ExecuteDestroy();
    void ExecuteShow();
    void ExecuteHide();

    /// Unless it is forced, the load waits until the banner is no longer hidden.
    void Load(float seconds, bool forced);
    void ExecuteLoad();

    BannerBlocker _blockerStatus{static_cast<int>(BannerBlocker::Deactivate) |
                                 static_cast<int>(BannerBlocker::ManualHide)};
    BottomArea _bottomArea;
    bool _isRequesting = false;
    bool _isLoaded = false;
    bool _isOnScreen = false;
    /// The delay of a load that was put off because the banner is hidden.
    std::optional<float> _preloadHideTimer;
    int _refreshRate = 0;
    float _loadedAdRevenue = 0;
    SequenceHandle _loadCoroutine;
};

}  // namespace Kleb::Brenic::Monetization::Internal
