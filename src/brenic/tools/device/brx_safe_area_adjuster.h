#pragma once

#include "brenic/brenic.h"
#include "engine/scene/component.h"

namespace Kleb::Brenic::Tools {

/// Anchors its panel to what the notch and the banner strip leave free. The panel's parent must cover the screen.
class BrxSafeAreaAdjuster : public Component {
public:
    /// Uses the whole safe area, whatever the strip covers.
    bool isBannerAreaDisabled = false;
    /// Keeps the lower edge at the bottom of the screen.
    bool isScaleForIphone = false;
    /// Also scales the panel by the area's share of the screen's height.
    bool isAutoScale = false;

    void Apply(float relativeSafeHeight, float relativeBannerHeight = 0);
    void ReapplyBannerArea(bool bannerAreaDisabled);

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace Kleb::Brenic::Tools
