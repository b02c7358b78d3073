/*
 * Puts the simulated mediation behind the interfaces of the MAX SDK. Calls are entered with the
 * service under their SDK names together with their arguments, and then passed to a banner unit or
 * to one of the two sets of full-screen units. Those do the loading and raise the events, while
 * calls that only configure the SDK end once they are entered. The module at the end declares the
 * settings and provides both objects if the SDK is switched on.
 */
#include "engine/core/format.h"
#include "engine/runtime/device.h"
#include "phone/ads/banner_unit.h"
#include "phone/ads/fullscreen_units.h"
#include "phone/kit/system_sheet.h"
#include "phone/modules.h"

namespace Phone {
namespace {

class SimulatedMediationUtils : public MaxSdkUtils {
public:
    // A screen of 480 dots per inch has a density of 3, so 3 pixels make one density-independent
    // unit.
    float GetScreenDensity() override { return Screen::Get().dpi / kBaselineDpi; }
    bool IsTablet() override {
        // The shorter side decides, so turning the device changes nothing. 1600 by 2560 pixels at
        // a density of 2 gives 800 units, a tablet; 1080 by 2400 at 3 gives 360, a phone.
        return std::min(Screen::Get().Size().x, Screen::Get().Size().y) / GetScreenDensity() >= kTabletWidth;
    }
    // Height follows width in a fixed proportion: 360 units give 54 on a phone, and 728 give 90 on
    // a tablet.
    float GetAdaptiveBannerHeight(float width) override { return width * (IsTablet() ? 90.0f / 728 : 48.0f / 320); }

private:
    static constexpr float kBaselineDpi = 160;
    static constexpr float kTabletWidth = 600;
};

/// Starts offline too, and answers every load.
class SimulatedMediation : public MaxSdkAndroid {
public:
    void SetHasUserConsent(bool consent) override { kMediation.Enter("setHasUserConsent", {{"consent", consent}}); }
    void SetSdkKey(Text) override { kMediation.Enter("setSdkKey"); }
    void SetMuted(bool muted) override { kMediation.Enter("setMuted", {{"muted", muted}}); }
    bool IsInitialized() override { return _isInitialized; }
    void SetCreativeDebuggerEnabled(bool enabled) override {
        kMediation.Enter("setCreativeDebuggerEnabled", {{"enabled", enabled}});
    }
    void SetVerboseLogging(bool enabled) override { kMediation.Enter("setVerboseLogging", {{"enabled", enabled}}); }
    void SetExtraParameter(Text key, Text value) override {
        kMediation.Enter("setExtraParameter", {{"key", key}, {"value", value}});
    }

    void InitializeSdk(const std::vector<std::string>& adUnitIds) override {
        // The units are only noted here. Banner units come into being when a call first names
        // them.
        kMediation.Enter("initializeSdk", {{"units", adUnitIds}});
        const auto finish = [this] {
            // Set before the event, so that a listener which asks IsInitialized gets true.
            _isInitialized = true;
            RaiseGuarded(MaxSdkCallbacks::Get().OnSdkInitializedEvent);
        };
        kMediation.AnswerOnMainThread("initializeSdk", finish,
                                      static_cast<float>(Settings::GetNumber("mediation.start_delay")));
    }

    void ShowMediationDebugger() override {
        kMediation.Enter("showMediationDebugger");
        SystemSheet::Show(
            {.name = "MediationDebugger",
             .title = "Mediation debugger",
             .message = Format("SDK: {}\nNetwork: Sample Network", _isInitialized ? "initialized" : "starting"),
             .buttons = {{"MediationDebuggerClose", "Close"}},
             .onBack = [] {}});
    }

    void CreateBanner(Text unit, BannerPosition position) override {
        Banner("createBanner", unit, {{"position", static_cast<int>(position)}}).Create(std::nullopt);
    }
    // The coordinates are density-independent units from the top left corner of the safe area,
    // which BannerUnit turns into pixels.
    void CreateBanner(Text unit, float x, float y) override {
        Banner("createBanner", unit, {{"x", x}, {"y", y}}).Create(Vec2(x, y));
    }
    void SetBannerPlacement(Text unit, Text placement) override {
        // An ad gets its placement when it is fetched, so the one on display keeps the old
        // placement until the next fill.
        Banner("setBannerPlacement", unit, {{"placement", placement}}).placement = placement;
    }
    void DestroyBanner(Text unit) override { Banner("destroyBanner", unit).Destroy(); }
    void LoadBanner(Text unit) override { Banner("loadBanner", unit).Load(); }
    void ShowBanner(Text unit) override { Banner("showBanner", unit).SetShown(true); }
    void HideBanner(Text unit) override { Banner("hideBanner", unit).SetShown(false); }
    void SetBannerWidth(Text unit, float width) override {
        // Takes effect when the banner is next drawn, by a new fill or by being shown again.
        Banner("setBannerWidth", unit, {{"width", width}}).width = width;
    }
    void StartBannerAutoRefresh(Text unit) override { Banner("startBannerAutoRefresh", unit).refreshesItself = true; }
    // The refresh loop goes on running and looks at this flag after each wait, so stopping and
    // starting needs no new sequence.
    void StopBannerAutoRefresh(Text unit) override { Banner("stopBannerAutoRefresh", unit).refreshesItself = false; }

    void SetBannerExtraParameter(Text unit, Text key, Text value) override {
        BannerUnit& banner = Banner("setBannerExtraParameter", unit, {{"key", key}, {"value", value}});
        // Any value but "true" turns the adaptive size off, and the banner falls back to the fixed
        // phone or tablet size.
        if (key == "adaptive_banner") banner.isAdaptive = value == "true";
        // Text that is no number leaves the interval as it was. A new interval counts from the
        // next wait, not the one under way.
        if (key == "ad_refresh_seconds") banner.refreshSeconds = ParseInt(value).value_or(banner.refreshSeconds);
    }
    void SetBannerLocalExtraParameter(Text unit, Text key, const JavaObject& value) override {
        // Only the class name of the Java object is noted, as the object itself has no textual
        // form here.
        Extra("setBannerLocalExtraParameter", unit, key, value.Peer().ClassName());
    }

    // Asking for readiness is not entered as a call, unlike loading and showing, which
    // FullscreenUnits enters itself.
    bool IsInterstitialReady(Text unit) override { return _interstitials.IsReady(unit); }
    void LoadInterstitial(Text unit) override { _interstitials.Load(unit); }
    void ShowInterstitial(Text unit, Text placement, Text) override { _interstitials.Show(unit, placement); }
    void SetInterstitialExtraParameter(Text unit, Text key, Text value) override {
        Extra("setInterstitialExtraParameter", unit, key, value);
    }
    void SetInterstitialLocalExtraParameter(Text unit, Text key, const JavaObject& value) override {
        Extra("setInterstitialLocalExtraParameter", unit, key, value.Peer().ClassName());
    }

    bool IsRewardedAdReady(Text unit) override { return _rewarded.IsReady(unit); }
    void LoadRewardedAd(Text unit) override { _rewarded.Load(unit); }
    void ShowRewardedAd(Text unit, Text placement, Text) override { _rewarded.Show(unit, placement); }
    void SetRewardedAdExtraParameter(Text unit, Text key, Text value) override {
        // Entered without the "Ad" of the method's name, so the call has to be looked up as
        // setRewardedExtraParameter.
        Extra("setRewardedExtraParameter", unit, key, value);
    }
    void SetRewardedAdLocalExtraParameter(Text unit, Text key, const JavaObject& value) override {
        Extra("setRewardedLocalExtraParameter", unit, key, value.Peer().ClassName());
    }

private:
    // Notes the parameter and does nothing else, so these have no effect on the simulated ads.
    static void Extra(Text call, Text unit, Text key, Text value) {
        kMediation.Enter(call, {{"unit", unit}, {"key", key}, {"value", value}});
    }

    /// Enters the call, and gives the unit that it is about.
    BannerUnit& Banner(Text call, Text unit, Json args = Json::object()) {
        args["unit"] = unit;
        kMediation.Enter(call, std::move(args));
        // The first mention creates the unit, so options can be set before the banner is created.
        // References into a map stay valid as it grows, which matters because a unit's running
        // sequences hold its address.
        return _banners.try_emplace(unit, unit).first->second;
    }

    bool _isInitialized = false;
    std::map<std::string, BannerUnit> _banners;
    // Separate objects, so a unit's interstitial and rewarded ads never take each other's place.
    FullscreenUnits _interstitials{false};
    FullscreenUnits _rewarded{true};
};

}  // namespace

Module MediationModule() {
    using namespace Settings;
    // Shared by the three formats, whose settings are named "mediation.ecpm." and the format, as
    // RunAuction puts them together.
    const Setting::Check isPrice = Number(0, 10'000);
    return {{"mediation"},
            {
                {"sdk.mediation", "on", "whether the build has the mediation SDK", Switch()},
                {"mediation.start_delay", "0.05", "the seconds that the SDK takes to start", Number(0, 3600)},
                {"mediation.no_fill", "", "the ad units that get no ad, with commas between them"},
                {"mediation.ecpm.banner", "0.5", "dollars for a thousand banners", isPrice},
                {"mediation.ecpm.interstitial", "12", "dollars for a thousand interstitials", isPrice},
                {"mediation.ecpm.rewarded", "20", "dollars for a thousand rewarded ads", isPrice},
                {"mediation.waterfall_test", "Control", "the test that the waterfalls belong to"},
                {"mediation.reward", "before_close",
                 "when a watched ad's reward comes: before_close, after_close, late or without_close",
                 OneOf({"before_close", "after_close", "late", "without_close"})},
                {"mediation.thrown_show", "keeps_ad", "what a show that throws leaves of its ad: keeps_ad or spends_ad",
                 OneOf({"keeps_ad", "spends_ad"})},
            },
            [] {
                // Without the SDK neither object is provided, as in a build that lacks it.
                if (!GetBool("sdk.mediation")) return;
                MaxSdkAndroid::Provide(std::make_unique<SimulatedMediation>());
                MaxSdkUtils::Provide(std::make_unique<SimulatedMediationUtils>());
            }};
}

}  // namespace Phone
