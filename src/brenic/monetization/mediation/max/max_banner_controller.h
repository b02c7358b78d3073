/*
 * Declares the banner controller, whose private overrides are reached through the base classes and
 * pass each operation to the interpreter. Loading and the refresh rate address the active unit,
 * while showing, hiding and destroying address the unit that loaded last, or the first unit until
 * a load succeeds.
 */
#pragma once

#include "brenic/monetization/controllers/base_banner_controller.h"
#include "brenic/monetization/mediation/max/max_controller.h"

namespace Kleb::Brenic::Monetization::Internal::Max {

/// Connects the banner logic to the mediation SDK, and places the banner.
class MaxBannerController : public MaxController<BaseBannerController> {
public:
    MaxBannerController(BaseMaxInterpreter& instance, BaseAmazonInterpreter& amazonInstance);

private:
    void SetEventsInternal() override;
    void CreateInternal() override;
    void LoadInternal() override { _instance.LoadBanner(activeAdUnitId()); }
    void DestroyInternal() override { _instance.DestroyBanner(_loadedAdUnitId); }
    void ShowInternal() override { _instance.ShowBanner(_loadedAdUnitId); }
    void HideInternal() override { _instance.HideBanner(_loadedAdUnitId); }
    void SetManualFlowInternal(bool enabled) override;
    void SetRefreshRateInternal(int seconds) override { SetOnActiveUnit("ad_refresh_seconds", ToText(seconds)); }

    void CreateShifted();
    Sequence RequestPreBid();

    // The mode applied last. It starts as false, so a first call with false changes nothing.
    bool _manualFlow = false;
};

}  // namespace Kleb::Brenic::Monetization::Internal::Max
