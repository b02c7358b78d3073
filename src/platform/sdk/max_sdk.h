#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "platform/java/java.h"

// The mediation SDK. It belongs to the main thread, and raises its events there.
namespace Platform {

enum class BannerPosition {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    CenterLeft = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};

struct AdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;
    std::string networkName;
    std::string networkPlacement;
    std::string placement;
    std::string creativeIdentifier;
    /// Dollars for one impression.
    double revenue = 0;
    std::string revenuePrecision;
    std::int64_t latencyMillis = 0;
    std::string waterfallName;
    std::string waterfallTestName;
};

struct AdErrorInfo {
    std::string message;
    std::string adLoadFailureInfo;
};

struct MaxSdkCallbacks {
    /// Gives the ad unit and, unless the SDK knows nothing of the ad, its details.
    using AdEvent = Event<const std::string&, const AdInfo*>;

    /// The events of one format; it raises those that make sense for it.
    struct Format {
        AdEvent OnAdLoadedEvent;
        Event<const std::string&, const AdErrorInfo&> OnAdLoadFailedEvent;
        AdEvent OnAdDisplayedEvent;
        Event<const std::string&, const AdErrorInfo&, const AdInfo*> OnAdDisplayFailedEvent;
        AdEvent OnAdClickedEvent;
        AdEvent OnAdRevenuePaidEvent;
        AdEvent OnAdReceivedRewardEvent;
        AdEvent OnAdHiddenEvent;
        AdEvent OnAdExpandedEvent;
        AdEvent OnAdCollapsedEvent;
    };

    static MaxSdkCallbacks& Get() { return Static<MaxSdkCallbacks>(); }

    Event<> OnSdkInitializedEvent;
    Format Banner;
    Format Interstitial;
    Format Rewarded;
};

/// The calls that are the same on every platform. What becomes of a load or a show arrives as one of MaxSdkCallbacks.
/// Extra parameters go to the SDK's servers, and local ones to its adapters.
class MaxSdkCalls {
public:
    using Text = const std::string&;

    virtual ~MaxSdkCalls() = default;

    virtual void SetHasUserConsent(bool consent) = 0;
    virtual void SetSdkKey(Text sdkKey) = 0;
    virtual void SetMuted(bool muted) = 0;
    virtual void InitializeSdk(const std::vector<std::string>& adUnitIds) = 0;
    virtual bool IsInitialized() = 0;
    virtual void SetCreativeDebuggerEnabled(bool enabled) = 0;
    virtual void SetVerboseLogging(bool enabled) = 0;
    virtual void SetExtraParameter(Text key, Text value) = 0;

    virtual void DestroyBanner(Text unit) = 0;
    virtual void LoadBanner(Text unit) = 0;
    virtual void ShowBanner(Text unit) = 0;
    virtual void HideBanner(Text unit) = 0;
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
};

/// Lengths are density-independent units; a position counts from the top left of the safe area.
class MaxSdkAndroid : public MaxSdkCalls, public Provided<MaxSdkAndroid> {
public:
    virtual void ShowMediationDebugger() = 0;

    /// A new banner is hidden, and begins to load at once.
    virtual void CreateBanner(Text unit, BannerPosition position) = 0;
    virtual void CreateBanner(Text unit, float x, float y) = 0;
    virtual void SetBannerPlacement(Text unit, Text placement) = 0;
    virtual void SetBannerWidth(Text unit, float width) = 0;
    virtual void StartBannerAutoRefresh(Text unit) = 0;
    virtual void StopBannerAutoRefresh(Text unit) = 0;
};

class MaxSdkUtils : public Provided<MaxSdkUtils> {
public:
    /// Pixels for one density-independent unit.
    virtual float GetScreenDensity() = 0;
    virtual bool IsTablet() = 0;
    virtual float GetAdaptiveBannerHeight(float width) = 0;
};

}  // namespace Platform
