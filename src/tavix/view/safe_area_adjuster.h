#pragma once

#include "engine/scene/component.h"
#include "tavix/tavix.h"

namespace Kleb::Tavix::View {

enum class SimulateType { None = 0, IPhoneXAndXs = 1, IPhoneXR = 2, IPhoneXsMax = 3, IPadPro11 = 4, IPadPro1293Rd = 5 };

/// Fits its object to the device's safe area, and on request keeps it clear of the banner as that comes and goes.
class SafeAreaAdjuster : public Component {
public:
    bool isBannerAreaEnabled = false;
    /// Scales the object by the share of the screen's height that is safe.
    bool isAutoScale = false;
    /// Keeps the bottom edge on the screen's.
    bool isScaleForIphone = false;
    /// In the editor, uses the safe area of the reference device that has the screen's resolution.
    bool simulateOnPlay = true;
    SimulateType simulateType = SimulateType::None;

    void Calculate();

protected:
    void OnCreate() override { Calculate(); }
    void OnDestroy() override;

private:
    void Apply(float relativeSafeHeight, float relativeBannerHeight);
    void AdjustScale();

    Rect _safeArea;
    Vec2 _screenSize{0};
    bool _isSubscribed = false;
};

}  // namespace Kleb::Tavix::View
