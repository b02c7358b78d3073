#pragma once

#include "plix/services/actions.h"
#include "plix/services/sdk/sdk_manager.h"

namespace Plix {

enum class ButtonName;

/// Why an interstitial is asked for without a button.
enum class AdReason {
    None = 0,
    RegularLevelSuccess = 1,
    Stage1Completed = 2,
    Stage2Completed = 3,
    RegularLevelFail = 4
};
ENGINE_ENUM_NAMES(AdReason, None, RegularLevelSuccess, Stage1Completed, Stage2Completed, RegularLevelFail)

enum class BannerActionAreas { MainMenuOpen = 0, Gameplay = 1, OtherScreens = 2, ShowInter = 3 };

/// Connects the game to advertising: asks for consent, shows ads at the game's break points, and pays rewards. Until
/// consent is done it asks for no ad at all. Whether an ad really plays is up to the framework.
class AdController : public HubListener, public SingleInstance<AdController> {
public:
    bool isConsentRequestDone = false;
    ButtonName lastButtonName{};
    /// The number of interstitials shown until the last win, noted just before that win's own.
    int interCountOnLevelEnd = -1;

    static Plix::GlobalRewardedStatus& GlobalRewardedStatus();

    void Init();

    void ShowInter(ButtonName button, AdReason reason = AdReason::None);
    /// Pays the button's reward on Success, before the callback. That may hear Aborted first and Success later.
    void ShowRewarded(ButtonName button, RewardedCallback callback = {});
    static void GiveReward(ButtonName button);
    /// Refreshes GlobalRewardedStatus. The argument is the revenue of a load notice, and does not matter.
    static void CheckRewardedStatus(float = 0);

    /// Shows or hides the banner, as "PLIX_banner_show" wants it in that area.
    void ControlBanner(BannerActionAreas area);
    void ShowBanner() const;
    void HideBanner() const;

    static bool CanShowBanner();
    static bool CanShowInter();
    static int BannerMinLevel();
    static int InterMinLevel();
    /// Tells analytics where the player was.
    static std::string AdTag(ButtonName button, AdReason reason);

protected:
    void OnCreate() override { SetInstance(this); }
    void OnEnable() override;
    void OnDisable() override;

private:
    Sequence RequestConsent();
};

}  // namespace Plix
