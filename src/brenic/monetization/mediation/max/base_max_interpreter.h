#pragma once

#include "brenic/monetization/ad_interfaces.h"
#include "platform/sdk/max_sdk.h"

namespace Kleb::Brenic::Monetization::Internal::Max {

using Platform::BannerPosition;
using Platform::JavaObject;

/// The one way from this module to the mediation SDK: the SDK's common calls, and those below, which each platform
/// spells in its own way. It keeps no state, and reports nothing.
class BaseMaxInterpreter : public Platform::MaxSdkCalls {
public:
    virtual void OpenTestPanel() = 0;
    virtual void CreateBanner(Text unit, BannerPosition bannerPosition, Text placement) = 0;
    virtual void CreateBanner(Text unit, float x, float y, Text placement) = 0;
    virtual void SetBannerWidth(Text unit, int width) = 0;
    virtual void SetBannerAutoRefresh(Text unit, bool enabled) = 0;
    virtual void DelayedCloseFullscreenAd(int delay) = 0;
};

}  // namespace Kleb::Brenic::Monetization::Internal::Max
