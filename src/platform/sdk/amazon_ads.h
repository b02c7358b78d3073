#pragma once

#include <string>

#include "engine/core/delegate.h"
#include "platform/java/java.h"

/// The pre-bid SDK, which bids for a slot before the mediation SDK loads an ad. It belongs to the main thread.
namespace Platform::AmazonAds {

enum class DTBAdNetwork { IRON_SOURCE = 3, MAX = 4 };

struct AdNetworkInfo {
    DTBAdNetwork network;
};

/// A bid or an error, as the object that the mediation SDK's adapter understands.
using Answer = JavaObject;

struct APSAdRequest {
    int width = 0;
    int height = 0;
    std::string slot;
    Delegate<const Answer&> onSuccess;
    Delegate<const Answer&> onFailedWithError;
};
struct APSBannerAdRequest : APSAdRequest {};
struct APSVideoAdRequest : APSAdRequest {};

class Amazon : public Provided<Amazon> {
public:
    enum class Format { Banner, Interstitial, Rewarded };

    virtual void Initialize(const std::string& appId) = 0;
    virtual void SetAdNetworkInfo(AdNetworkInfo info) = 0;
    virtual bool IsInitialized() = 0;
    virtual void LoadAd(const APSBannerAdRequest& request) = 0;
    virtual void LoadAd(const APSVideoAdRequest& request) = 0;

    // For a mediation that takes a bid as text.
    virtual std::string IronSourceNetworkKey() = 0;
    virtual std::string GetNetworkData(Format format, const std::string& slot, const Answer& bid) = 0;
};

}  // namespace Platform::AmazonAds
