/*
 * Forwards the bridge's operations to the Android SDK object, which Sdk() fetches anew for each
 * call, so the class holds no state of its own. Most methods pass their arguments on unchanged.
 * Banner creation also sets a placement, auto-refresh chooses between two SDK calls, and the
 * delayed close does nothing.
 */
#pragma once

#include "brenic/monetization/mediation/max/base_max_interpreter.h"

namespace Kleb::Brenic::Monetization::Internal::Max {

class MaxInterpreterAndroid : public BaseMaxInterpreter {
public:
    void SetHasUserConsent(bool consent) override { Sdk().SetHasUserConsent(consent); }
    void SetSdkKey(Text sdkKey) override { Sdk().SetSdkKey(sdkKey); }
    void SetMuted(bool muted) override { Sdk().SetMuted(muted); }
    void InitializeSdk(const std::vector<std::string>& adUnitIds) override { Sdk().InitializeSdk(adUnitIds); }
    bool IsInitialized() override { return Sdk().IsInitialized(); }
    void SetCreativeDebuggerEnabled(bool enabled) override { Sdk().SetCreativeDebuggerEnabled(enabled); }
    void SetVerboseLogging(bool enabled) override { Sdk().SetVerboseLogging(enabled); }
    // The test panel is the SDK's mediation debugger.
    void OpenTestPanel() override { Sdk().ShowMediationDebugger(); }
    void SetExtraParameter(Text key, Text value) override { Sdk().SetExtraParameter(key, value); }

    // The SDK takes the placement in a call of its own, made once the banner has been created. An
    // empty placement skips that call.
    void CreateBanner(Text unit, BannerPosition bannerPosition, Text placement) override {
        Sdk().CreateBanner(unit, bannerPosition);
        if (!placement.empty()) Sdk().SetBannerPlacement(unit, placement);
    }
    // Used for a shifted banner. CreateShifted has already divided the coordinates by the screen
    // density, so they are passed on without another conversion.
    void CreateBanner(Text unit, float x, float y, Text placement) override {
        Sdk().CreateBanner(unit, x, y);
        if (!placement.empty()) Sdk().SetBannerPlacement(unit, placement);
    }
    void DestroyBanner(Text unit) override { Sdk().DestroyBanner(unit); }
    void LoadBanner(Text unit) override { Sdk().LoadBanner(unit); }
    void ShowBanner(Text unit) override { Sdk().ShowBanner(unit); }
    void HideBanner(Text unit) override { Sdk().HideBanner(unit); }
    // The bridge takes whole units and the SDK a float, so 320 goes out as 320.0.
    void SetBannerWidth(Text unit, int width) override { Sdk().SetBannerWidth(unit, static_cast<float>(width)); }
    // One flag becomes two SDK calls. The controller passes the opposite of its manual flow, so
    // turning manual flow on ends in StopBannerAutoRefresh.
    void SetBannerAutoRefresh(Text unit, bool enabled) override {
        enabled ? Sdk().StartBannerAutoRefresh(unit) : Sdk().StopBannerAutoRefresh(unit);
    }
    // Reached through the member pointer in AdUnits, which names the base class's method; virtual
    // dispatch leads here. The signature must therefore match that pointer's type as well as the
    // base class.
    void SetBannerExtraParameter(Text unit, Text key, Text value) override {
        Sdk().SetBannerExtraParameter(unit, key, value);
    }
    void SetBannerLocalExtraParameter(Text unit, Text key, const JavaObject& value) override {
        Sdk().SetBannerLocalExtraParameter(unit, key, value);
    }

    // ReadyUnit calls this for the last loaded unit and then along the list until one is ready.
    // With three units, one readiness check can thus take four SDK calls.
    bool IsInterstitialReady(Text unit) override { return Sdk().IsInterstitialReady(unit); }
    void LoadInterstitial(Text unit) override { Sdk().LoadInterstitial(unit); }
    // The controller passes the app's version as the placement and an empty customData.
    void ShowInterstitial(Text unit, Text placement, Text customData) override {
        Sdk().ShowInterstitial(unit, placement, customData);
    }
    void SetInterstitialExtraParameter(Text unit, Text key, Text value) override {
        Sdk().SetInterstitialExtraParameter(unit, key, value);
    }
    void SetInterstitialLocalExtraParameter(Text unit, Text key, const JavaObject& value) override {
        Sdk().SetInterstitialLocalExtraParameter(unit, key, value);
    }

    // Polled by ReadyUnit in the same way as the interstitial's check.
    bool IsRewardedAdReady(Text unit) override { return Sdk().IsRewardedAdReady(unit); }
    void LoadRewardedAd(Text unit) override { Sdk().LoadRewardedAd(unit); }
    void ShowRewardedAd(Text unit, Text placement, Text customData) override {
        Sdk().ShowRewardedAd(unit, placement, customData);
    }
    void SetRewardedAdExtraParameter(Text unit, Text key, Text value) override {
        Sdk().SetRewardedAdExtraParameter(unit, key, value);
    }
    void SetRewardedAdLocalExtraParameter(Text unit, Text key, const JavaObject& value) override {
        Sdk().SetRewardedAdLocalExtraParameter(unit, key, value);
    }

    /// Android's SDK cannot close an ad.
    void DelayedCloseFullscreenAd(int) override {}

private:
    // The manager is registered only where MaxSdkAndroid::Find() succeeds, as
    // RegisterMediationModules shows.
    static Platform::MaxSdkAndroid& Sdk() { return Platform::MaxSdkAndroid::Get(); }
};

}  // namespace Kleb::Brenic::Monetization::Internal::Max
