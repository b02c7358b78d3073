#pragma once

#include "brenic/monetization/ad_interfaces.h"
#include "platform/sdk/max_sdk.h"

namespace Kleb::Brenic::Monetization::Internal::Max {

using Platform::BannerPosition;
using Platform::JavaObject;

/// The one way from this module to the mediation SDK. It keeps no state, and reports nothing: what becomes of a load or
/// a show arrives as one of MaxSdkCallbacks. Extra parameters go to the SDK's servers, and local ones to its adapters.
class BaseMaxInterpreter {
public:
    virtual ~BaseMaxInterpreter() = default;

    virtual void SetHasUserConsent(bool consent) = 0;
    virtual void SetSdkKey(Text sdkKey) = 0;
    virtual void SetMuted(bool muted) = 0;
    virtual void InitializeSdk(const std::vector<std::string>& adUnitIds) = 0;
    virtual bool IsInitialized() = 0;
    virtual void SetCreativeDebuggerEnabled(bool enabled) = 0;
    virtual void SetVerboseLogging(bool enabled) = 0;
    virtual void OpenTestPanel() = 0;
    virtual void SetExtraParameter(Text key, Text value) = 0;

    virtual void CreateBanner(Text unit, BannerPosition bannerPosition, Text placement) = 0;
    virtual void CreateBanner(Text unit, float x, float y, Text placement) = 0;
    virtual void DestroyBanner(Text unit) = 0;
    virtual void LoadBanner(Text unit) = 0;
    virtual void ShowBanner(Text unit) = 0;
    virtual void HideBanner(Text unit) = 0;
    virtual void SetBannerWidth(Text unit, int width) = 0;
    virtual void SetBannerAutoRefresh(Text unit, bool enabled) = 0;
    virtual void SetBannerExtraParameter(Text unit, Text key, Text value) = 0;
    virtual void SetBannerLocalExtraParameter(Text unit, Text key, const JavaObject& value) = 0;

    virtual bool IsInterstitialReady(Text unit) = 0;
    virtual void LoadInterstitial(Text unit) = 0;
    virtual void ShowInterstitial(Text unit, Text placement, Text customData) = 0;
    virtual void SetInterstitialExtraParameter(Text unit, Text key, Text value) = 0;
    virtual void SetInterstitialLocalExtraParameter(Text unit, Text key, const JavaObject& value) = 0;

    virtual bool IsRewardedAdReady(Text unit) = 0;
    virtual void LoadRewardedAd(Text unit) = 0;
    virtual void ShowRewardedAd(Text unit, Text placement, Text customData) = 0;
    virtual void SetRewardedAdExtraParameter(Text unit, Text key, Text value) = 0;
    virtual void SetRewardedAdLocalExtraParameter(Text unit, Text key, const JavaObject& value) = 0;

    virtual void DelayedCloseFullscreenAd(int delay) = 0;
};

}  // namespace Kleb::Brenic::Monetization::Internal::Max
