/*
 * Passes ad requests from the game to the ad framework and brings the answers back as rewards.
 * Init starts the consent sequence, whose flag gates the interstitial, rewarded and banner calls.
 * A rewarded request runs from ShowRewarded through the framework to GiveReward, which hands over
 * to the button or canvas concerned. ControlBanner weighs the remote rule against the current
 * area, and ShowBanner and HideBanner then test the player's level. Load notices and connection
 * changes both lead to CheckRewardedStatus, which keeps one shared status up to date.
 */
#include "plix/services/sdk/ad_controller.h"

#include <array>

#include "brenic/data/remote_config/rc.h"
#include "brenic/privacy/privacy_manager.h"
#include "brenic/startup/initializer.h"
#include "engine/core/format.h"
#include "platform/sdk/max_sdk.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/gameplay/game_manager.h"
#include "plix/gameplay/hints/button_hint.h"
#include "plix/gameplay/lives/button_get3_lives.h"
#include "plix/gameplay/rewards/canvas_rewards.h"
#include "plix/services/application_pause_controller.h"
#include "plix/services/game_data.h"
#include "plix/services/platform_detect.h"
#include "plix/ui/ui_manager.h"

namespace Plix {
namespace {

namespace Advertisement = SDKManager::Advertisement;
namespace RC = Kleb::Brenic::GameData::RC;

constexpr float kLoaderPollInterval = 0.1f;

/// The values of "PLIX_banner_show".
enum BannerShow { kInGameplayOnly = 0, kExceptInMainMenu = 1, kEverywhere = 2 };

void OnConnectionChanged(bool) { AdController::CheckRewardedStatus(); }

// The editor draws an ad inside the game, so no pause of the application comes with it.
void OnEditorAdShown(const std::string&, const Platform::AdInfo*) { ApplicationPauseController::PauseGame(); }
void OnEditorAdHidden(const std::string&, const Platform::AdInfo*) { ApplicationPauseController::ResumeGame(); }

// Returns pointers, so subscribing through the array changes the SDK's own events and not copies
// of them.
auto FullScreenFormats() {
    auto& sdk = Platform::MaxSdkCallbacks::Get();
    return std::array{&sdk.Interstitial, &sdk.Rewarded};
}

// The minimum is inclusive: with 5, regular level 5 is the first to pass. A player who has no ads
// does not pass at any level.
bool HasReached(int minLevel) { return UserData::RegularLevel() >= minLevel && !SDKManager::UserData::HasNoAds(); }

}  // namespace

GlobalRewardedStatus& AdController::GlobalRewardedStatus() { return Static<Plix::GlobalRewardedStatus>(); }

void AdController::OnEnable() {
    Advertisement::Rewarded::AddPersistentRewardedAdLoadListener(&CheckRewardedStatus);
    SDKManager::Internet::AddPersistentListener(&OnConnectionChanged);
    // The rest is subscribed in the editor only. OnDisable repeats this test, so it takes the
    // pause handlers away just where they were added.
    if (!PlatformDetect::IsEditor()) return;
    Listen(SDKManager::Actions::OnRewardedCallback, [this](RewardedAttemptResult result) {
        if (result == RewardedAttemptResult::Success) GiveReward(lastButtonName);
    });
    for (auto* format : FullScreenFormats()) {
        format->OnAdDisplayedEvent += &OnEditorAdShown;
        format->OnAdHiddenEvent += &OnEditorAdHidden;
    }
}

// Removal names the same functions that OnEnable added, so a listener added there needs its
// counterpart here.
void AdController::OnDisable() {
    HubListener::OnDisable();
    Advertisement::Rewarded::RemovePersistentRewardedAdLoadListener(&CheckRewardedStatus);
    SDKManager::Internet::RemovePersistentListener(&OnConnectionChanged);
    if (!PlatformDetect::IsEditor()) return;
    for (auto* format : FullScreenFormats()) {
        format->OnAdDisplayedEvent -= &OnEditorAdShown;
        format->OnAdHiddenEvent -= &OnEditorAdHidden;
    }
}

void AdController::Init() { StartSequence(RequestConsent()); }

// Polls until the loader no longer has to be held, then waits for the consent request. Its result
// is not read, so isConsentRequestDone means that the request has ended and not that the player
// agreed.
Sequence AdController::RequestConsent() {
    while (Kleb::Brenic::Core::Internal::Initializer::LoaderHoldRequired())
        co_await WaitForSeconds(kLoaderPollInterval);
    co_await Kleb::Brenic::Privacy::PrivacyManager::AskConsentAsync(false);
    isConsentRequestDone = true;
    Logger::Log(LogTopic::ADSYSTEM, "Consent request is done");
}

// Without a button, the tag is the reason's name, such as RegularLevelFail. With one, the reason
// is ignored and the tag joins menu, popup and button; the popup part drops out when none is
// active.
std::string AdController::AdTag(ButtonName button, AdReason reason) {
    if (button == ButtonName::None) return reason == AdReason::None ? "NoReason" : EnumName(reason);
    const auto ui = UIManager::Instance();
    const PopupName popup = ui->GetActivePopup();
    return Format("{}Menu_{}{}Button", ui->activeMenu, popup == PopupName::None ? "" : Format("{}Popup_", popup),
                  button);
}

// Does not test CanShowInter, so the minimum level is up to the caller.
void AdController::ShowInter(ButtonName button, AdReason reason) {
    if (!isConsentRequestDone || UserData::TurnOffAds()) return;
    lastButtonName = button;
    const std::string tag = AdTag(button, reason);
    ControlBanner(BannerActionAreas::ShowInter);
    Advertisement::Interstitial::Show(tag);
}

void AdController::ShowRewarded(ButtonName button, RewardedCallback callback) {
    // Answers before lastButtonName changes and without going through onAnswer, so a request
    // refused here leaves no trace and pays nothing.
    if (!isConsentRequestDone) return callback(RewardedAttemptResult::NotReady);
    lastButtonName = button;
    // The answer may come after another request has replaced lastButtonName.
    const auto onAnswer = [button, callback](RewardedAttemptResult result) {
        if (result == RewardedAttemptResult::Success) GiveReward(button);
        callback(result);
    };
    // With ads turned off, the player is paid at once without watching one, along the same path as
    // a real answer.
    if (UserData::TurnOffAds()) return onAnswer(RewardedAttemptResult::Success);
    Advertisement::Rewarded::Show(AdTag(button, AdReason::None), onAnswer);
}

// Buttons without a branch here get nothing, so a new rewarded button needs its own. The casts are
// to references: an object of another type throws std::bad_cast instead of being passed over.
void AdController::GiveReward(ButtonName button) {
    const auto ui = UIManager::Instance();
    if (button == ButtonName::Hint) {
        UserData::RegularRewardedCount.Add(1);
        dynamic_cast<ButtonHint&>(*ui->GetUIButtonFromCanvas(CanvasName::Hint, button)).GiveReward();
    } else if (button == ButtonName::Get3Lives) {
        dynamic_cast<ButtonGet3Lives&>(*ui->GetUIButtonFromPopup(PopupName::Fail, button)).Get3Lives();
    } else if (button == ButtonName::ClaimX2 && GameManager::IsRegularMode()) {
        UIManager::CanvasAs<CanvasRewards>(CanvasName::Rewards).ClaimX2Actions();
    }
}

void AdController::CheckRewardedStatus(float) {
    using enum Plix::GlobalRewardedStatus;
    const auto status = Advertisement::Rewarded::IsReady() ? Ready : NotReady;
    // The exchange stores the new status and returns the old one, so Ready after Ready is silent
    // and only a change is announced.
    if (std::exchange(GlobalRewardedStatus(), status) != status) Actions::OnRewardedStatusChanged(status);
}

// Under kExceptInMainMenu, for example, the main menu hides the banner, gameplay shows it, and the
// other areas leave it as it is.
void AdController::ControlBanner(BannerActionAreas area) {
    if (!isConsentRequestDone) return;
    const int rule = GameData::Values().PLIX_banner_show;
    switch (area) {
        case BannerActionAreas::MainMenuOpen:
            if (rule == kInGameplayOnly || rule == kExceptInMainMenu) HideBanner();
            if (rule == kEverywhere) ShowBanner();
            return;
        case BannerActionAreas::Gameplay:
            return ShowBanner();
        case BannerActionAreas::OtherScreens:
        case BannerActionAreas::ShowInter:
            if (rule == kInGameplayOnly) HideBanner();
            return;
    }
    // Each known area returns from the switch, so only a value outside the enum gets here.
    throw std::out_of_range("Unknown banner area");
}

void AdController::ShowBanner() const {
    if (isConsentRequestDone && CanShowBanner() && !UserData::TurnOffAds()) Advertisement::Banner::Show();
}

// Unlike ShowBanner, this does not test TurnOffAds, so the hide request still goes out once ads
// are turned off.
void AdController::HideBanner() const {
    if (isConsentRequestDone && CanShowBanner()) Advertisement::Banner::Hide();
}

bool AdController::CanShowBanner() { return HasReached(BannerMinLevel()); }

bool AdController::CanShowInter() { return HasReached(InterMinLevel()); }

// Nothing is cached here: the remote value is read for each test.
int AdController::BannerMinLevel() {
    return SDKManager::FirebaseSDK::RemoteConfig::GetIntValue(RC::BRX_banner_min_level);
}

int AdController::InterMinLevel() {
    return SDKManager::FirebaseSDK::RemoteConfig::GetIntValue(RC::BRX_inter_min_level);
}

}  // namespace Plix
