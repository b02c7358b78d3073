/*
 * Implements the bridge with empty bodies, so that the controllers can run unchanged on platforms
 * other than Android. It stores nothing and raises no SDK events.
 */
#pragma once

#include "brenic/monetization/mediation/max/base_max_interpreter.h"

namespace Kleb::Brenic::Monetization::Internal::Max {

/// Claims to be initialized, so that nobody waits for it, and never has an ad.
class MaxInterpreterPlaceholder : public BaseMaxInterpreter {
public:
    void SetHasUserConsent(bool) override {}
    void SetSdkKey(Text) override {}
    void SetMuted(bool) override {}
    void InitializeSdk(const std::vector<std::string>&) override {}
    // True from the start, even if InitializeSdk was not called. That method raises no event here,
    // so this answer is the only sign of readiness.
    bool IsInitialized() override { return true; }
    void SetCreativeDebuggerEnabled(bool) override {}
    void SetVerboseLogging(bool) override {}
    void OpenTestPanel() override {}
    void SetExtraParameter(Text, Text) override {}

    void CreateBanner(Text, BannerPosition, Text) override {}
    void CreateBanner(Text, float, float, Text) override {}
    void DestroyBanner(Text) override {}
    // Neither a loaded nor a failed event follows, so the banner logic gets no reply to a load.
    void LoadBanner(Text) override {}
    void ShowBanner(Text) override {}
    void HideBanner(Text) override {}
    void SetBannerWidth(Text, int) override {}
    void SetBannerAutoRefresh(Text, bool) override {}
    void SetBannerExtraParameter(Text, Text, Text) override {}
    void SetBannerLocalExtraParameter(Text, Text, const JavaObject&) override {}

    // With false for each unit, ReadyUnit finds none and the controller reports that it is not
    // ready. A show made regardless ends in the empty method below.
    bool IsInterstitialReady(Text) override { return false; }
    void LoadInterstitial(Text) override {}
    void ShowInterstitial(Text, Text, Text) override {}
    void SetInterstitialExtraParameter(Text, Text, Text) override {}
    void SetInterstitialLocalExtraParameter(Text, Text, const JavaObject&) override {}

    // Has the same effect on the rewarded controller.
    bool IsRewardedAdReady(Text) override { return false; }
    void LoadRewardedAd(Text) override {}
    void ShowRewardedAd(Text, Text, Text) override {}
    void SetRewardedAdExtraParameter(Text, Text, Text) override {}
    void SetRewardedAdLocalExtraParameter(Text, Text, const JavaObject&) override {}

    void DelayedCloseFullscreenAd(int) override {}
};

}  // namespace Kleb::Brenic::Monetization::Internal::Max
