#pragma once

#include "brenic/core/tracking/base_auto_rotation_detector.h"
#include "engine/runtime/device.h"
#include "engine/scene/component.h"

namespace Kleb::Brenic::Core {

/// Makes the application follow the system's auto-rotate switch, and tells listeners when the screen changes its
/// shape or size. The component sits on the overlay canvas and watches its rectangle.
class OrientationManager : public Component {
public:
    /// Gets Portrait or LandscapeLeft, and the screen's size in pixels.
    using Listener = Delegate<ScreenOrientation, Vec2>;

    static void Init();
    static ScreenOrientation CurrentOrientation();
    static Vec2 ScreenSize();
    static BaseAutoRotationDetector& AutoRotationDetector();

    /// Plain listeners are dropped when a scene unloads.
    static void AddListener(Listener listener);
    static void RemoveListener(const Listener& listener);
    static void AddPersistentListener(Listener listener);
    static void RemovePersistentListener(const Listener& listener);

    /// False keeps the present shape, whatever the system's switch says.
    static void SetAutoRotation(bool active);
    static void SetAutoRotation(bool portrait, bool portraitUpsideDown, bool landscapeLeft, bool landscapeRight);

protected:
    void LateUpdate() override;
};

}  // namespace Kleb::Brenic::Core
