#pragma once

#include "brenic/monetization/ad_types.h"
#include "engine/core/ordered_map.h"
#include "engine/ui/label.h"

namespace Kleb::Brenic::Admin {

/// The admin panel's ads tab: forces mediations and ads, drives each ad format by hand, and shows this run's counters.
class MonetizationAdminPanel : public Component {
public:
    using AdType = Monetization::AdType;

    using AdTypeTextDict = OrderedMap<AdType, Ref<Label>>;
    AdTypeTextDict mediationButtonTextDict;
    Ref<Label> adsStatusButtonText, adRevenueTotalText, currentProgressText, screenShotText, earlyUserClassText;
    Ref<Label> interImpCountText, interNoFillCountText, interCooldownCountText, interNoConnCountText,
        interLowLevelCountText;
    Ref<Label> bannerImpCountText, rewardedImpCountText;

    /// Moves on to the next module. It takes effect with the next start.
    void ChangeMediation(AdType adType);
    /// From not forced to forced on, to forced off, and back.
    void ChangeAdStatus();
    void ShowTestInter();
    void ShowTestRewarded();
    static void ShowTestSuite();
    void AddRandomAdFormatRevenue();
    void AddProgress();
    void OnScreenShotButtonSwitchClicked();

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void SetMediationButton(AdType adType, const std::string& mediation);
    void UpdateStats();
    void SetAdStatus();
    void UpdateUserClasses();
    void ShowScreenShotState();

    std::vector<std::string> _availableMediations;
};

}  // namespace Kleb::Brenic::Admin
