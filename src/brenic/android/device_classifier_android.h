#pragma once

#include "brenic/android/native_bridge_android.h"
#include "brenic/tools/device/device_classifier.h"

namespace Kleb::Brenic::Tools::Internal {

/// Weighs the graphics chip's score from the resource tiers.json, the memory and the API level.
class DeviceClassifierAndroid : public BaseDeviceClassifier {
public:
    DeviceClass GetDeviceClass() override;

private:
    JavaObject _plugin = JavaObject::New("com.kleb.deviceclassifier.DeviceClassifier");
};

}  // namespace Kleb::Brenic::Tools::Internal
