/*
 * Tells whether the device's auto-rotation is on, by reading Android's system settings through the
 * Java bridge.
 */
#pragma once

#include "brenic/android/native_bridge_android.h"
#include "brenic/core/tracking/base_auto_rotation_detector.h"

namespace Kleb::Brenic::Core::Internal {

class AutoRotationDetectorAndroid : public BaseAutoRotationDetector {
public:
    bool AutoRotationEnabled() const override {
        using Bridge = Tools::NativeBridgeAndroid;
        const auto resolver = Bridge::Context().Call<Platform::JavaObject>("getContentResolver");
        // The final 0 is what getInt gives when the setting is absent, so that case counts as off.
        return Bridge::CallStaticMethod<int>("android.provider.Settings$System", "getInt", resolver,
                                             "accelerometer_rotation", 0) == 1;
    }
};

}  // namespace Kleb::Brenic::Core::Internal
