/*
 * Lets the admin force ad settings, request ads by hand and read the resulting counters. The
 * button handlers change a setting or ask for an ad, then redraw the labels concerned from
 * SuperUser, Ads, RevenueTracker and UserData, so the panel keeps no counts of its own. OnCreate
 * fills the mediation labels, and OnEnable rereads the numbers and the forced state. Forced
 * choices are handed to SuperUser. ChangeMediation has to redraw its label before it stores the
 * new choice.
 */
#include "brenic/admin/panels/monetization_admin_panel.h"

#include <algorithm>

#include "brenic/admin/screenshots/screen_shot_button.h"
#include "brenic/admin/super_user.h"
#include "brenic/core/config/ui_elements.h"
#include "brenic/core/json/brenic_json.h"
#include "brenic/core/user_data.h"
#include "brenic/data/trackers/revenue_tracker.h"
#include "brenic/data/trackers/user_classification.h"
#include "brenic/monetization/ads.h"
#include "engine/core/random.h"
#include "engine/storage/prefs.h"

namespace Kleb::Brenic::Admin {
namespace {

using Core::UserData;
using GameData::RevenueTracker;
using Monetization::Ads;

constexpr const char* kPlacement = "admin";
constexpr std::size_t kMediationLabelLength = 5;
constexpr float kTestEcpm = 100;
constexpr int kConfiguredValue = -1;

}  // namespace

void MonetizationAdminPanel::OnCreate() {
    for (const auto& [adType, label] : mediationButtonTextDict)
        SetMediationButton(adType, Ads::ActiveMediations()[adType]);
    // The default stands first because ChangeMediation falls back to the first entry.
    _availableMediations = {std::string(Ads::DefaultMediation), "max"};
    ShowScreenShotState();
}

void MonetizationAdminPanel::OnEnable() {
    UpdateStats();
    SetAdStatus();
}

// The star marks a mediation that differs from the active one at the moment of the call. The name
// is cut to five letters: "default" would read DEFAU, while "max" is shorter than the limit and
// reads MAX.
void MonetizationAdminPanel::SetMediationButton(AdType adType, const std::string& mediation) {
    const bool differs = mediation != Ads::ActiveMediations()[adType];
    mediationButtonTextDict.at(adType)->text =
        ToUpper(mediation.substr(0, kMediationLabelLength)) + (differs ? "*" : "");
}

void MonetizationAdminPanel::ChangeMediation(AdType adType) {
    auto next = std::ranges::find(_availableMediations, Ads::ActiveMediations()[adType]);
    // An active mediation that is last in the list, or not in it, gives way to the first entry.
    // The test for the end comes before the increment because an end iterator must not be
    // advanced.
    if (next == _availableMediations.end() || ++next == _availableMediations.end()) next = _availableMediations.begin();
    // This must precede the assignment below: once the map holds the new name, the two would be
    // equal and the star would not appear.
    SetMediationButton(adType, *next);
    Ads::ActiveMediations()[adType] = *next;
    // The whole map is saved under the types' text names, so the choices for the other ad types
    // are kept too.
    OrderedMap<std::string, std::string> byTypeName;
    for (const auto& [type, mediation] : Ads::ActiveMediations()) byTypeName[ToText(type)] = mediation;
    SuperUser::SetForcedMediation(BrenicJson::Serialize(byTypeName));
}

void MonetizationAdminPanel::ChangeAdStatus() {
    if (SuperUser::HasForcedAdsStatus() && !SuperUser::GetForcedAds()) {
        SuperUser::RevokeForcedAdsStatus();
    } else {
        // Reached with nothing forced, which passes true, or with ads forced on, which passes
        // false.
        SuperUser::ForceAds(!SuperUser::HasForcedAdsStatus());
    }
    SetAdStatus();
}

void MonetizationAdminPanel::SetAdStatus() {
    adsStatusButtonText->text = !SuperUser::HasForcedAdsStatus() ? "-" : SuperUser::GetForcedAds() ? "ON" : "OFF";
}

// With ads forced on, the cooldown and minimum level are 0 and IgnoreNoAds is set; otherwise both
// numbers are -1. The callback ignores its argument, so the counters are redrawn whatever the
// outcome.
void MonetizationAdminPanel::ShowTestInter() {
    const bool forcedOn = SuperUser::GetForcedAds();
    Monetization::AdConditionModifier modifier;
    modifier.Cooldown = modifier.MinimumLevel = forcedOn ? 0 : kConfiguredValue;
    modifier.IgnoreNoAds = forcedOn;
    Ads::Interstitial().Show(kPlacement, {this, [this](auto) { UpdateStats(); }}, modifier);
}

void MonetizationAdminPanel::ShowTestRewarded() {
    Ads::RewardedVideo().Show(kPlacement, {this, [this](auto) { UpdateStats(); }});
}

void MonetizationAdminPanel::ShowTestSuite() {
    // Follows the banner's entry, including one just picked with ChangeMediation, even if other
    // formats use another mediation.
    const std::string mediation = Ads::ActiveMediations()[AdType::Banner];
    Console::Log("Showing test suite for : " + mediation);
    Ads::ShowTestSuite(mediation);
}

void MonetizationAdminPanel::AddRandomAdFormatRevenue() {
    constexpr std::array kFormats{AdType::Banner, AdType::Inter, AdType::Rewarded};
    // The remainder keeps the index within the three formats: a draw of 7 gives 1, the
    // interstitial.
    RevenueTracker::AddAdRevenue(kTestEcpm, kFormats[Random::Shared().Next() % kFormats.size()]);
    adRevenueTotalText->text = "$" + ToFixedText(RevenueTracker::GetTotalAdRevenue(), 2);
    UpdateUserClasses();
}

void MonetizationAdminPanel::AddProgress() {
    UserData::SetProgress(UserData::GetProgress() + 1);
    UpdateStats();
}

void MonetizationAdminPanel::OnScreenShotButtonSwitchClicked() {
    SceneObject* button = Core::UIElements::ScreenShotButton();
    button->SetActive(!button->IsActiveSelf());
    ShowScreenShotState();
    // Read after the switch, so the stored number is the new state.
    Prefs::SetInt(ScreenShotButton::kShownKey, button->IsActiveSelf() ? 1 : 0);
}

void MonetizationAdminPanel::ShowScreenShotState() {
    screenShotText->text = Core::UIElements::ScreenShotButton()->IsActiveSelf() ? "ON" : "OFF";
}

void MonetizationAdminPanel::UpdateStats() {
    const DetailedAdStats& inter = SuperUser::InterStats();
    interCooldownCountText->text = ToText(inter.CooldownCount);
    interImpCountText->text = ToText(inter.ImpressionCount);
    interLowLevelCountText->text = ToText(inter.LowLevelCount);
    interNoConnCountText->text = ToText(inter.NoConnectionCount);
    interNoFillCountText->text = ToText(inter.NoFillCount);
    bannerImpCountText->text = ToText(SuperUser::BannerStats().ImpressionCount);
    rewardedImpCountText->text = ToText(SuperUser::RewardedStats().ImpressionCount);
    adRevenueTotalText->text = ToText(RevenueTracker::GetTotalAdRevenue());
    currentProgressText->text = ToText(UserData::GetProgress());
    UpdateUserClasses();
}

void MonetizationAdminPanel::UpdateUserClasses() {
    earlyUserClassText->text = ToText(GameData::UserClassification::EarlyClass());
}

}  // namespace Kleb::Brenic::Admin
