// Which class implements each platform service, on each platform.

#include "brenic/android/auto_rotation_detector_android.h"
#include "brenic/core/base_assembly_locator.h"
#include "brenic/core/base_log.h"
#include "brenic/core/base_mono_manager.h"
#include "brenic/data/trackers/country_tier_tracker.h"
#include "brenic/tools/cloud/user_data_synchronizer.h"
#include "brenic/tools/cloud/user_identification.h"
#include "brenic/tools/device/device_classifier.h"
#include "brenic/tools/device/native_data.h"
#include "brenic/tools/device/precise_locale.h"

namespace Kleb::Brenic::Core::Internal {

using namespace GameData::Internal;
using namespace Tools;
using namespace Tools::Cloud;
using namespace Tools::Internal;

void BaseAssemblyLocator::Init() {
    Provide<BaseAutoRotationDetector, AutoRotationDetectorPlaceholder>();
    Provide<BaseCountryTierTracker, CountryTierTrackerPlaceholder>();
    Provide<BaseLog, LogPlaceholder>();
    Provide<BaseMonoManager, MonoManagerPlaceholder>();
    Provide<BaseNativeData, NativeDataPlaceholder>();
    Provide<BaseDeviceClassifier, DeviceClassifierPlaceholder>();
    Provide<BaseUserIdentification, UserIdentificationPlaceholder>();
    Provide<BaseUserDataSynchronizer, UserDataSynchronizerPlaceholder>();
    Provide<BasePreciseLocale, PreciseLocalePlaceholder>();
}

class AssemblyLocatorPlaceholder : public BaseAssemblyLocator {};

class AssemblyLocatorAndroid : public BaseAssemblyLocator {
    void Init() override {
        BaseAssemblyLocator::Init();
        Provide<BaseAutoRotationDetector, AutoRotationDetectorAndroid>();
    }
};

std::unique_ptr<BaseAssemblyLocator> BaseAssemblyLocator::Create(std::string_view typeName) {
    if (typeName.starts_with(TypeName(typeid(AssemblyLocatorAndroid)) + ", Brenic.Android,")) {
        return std::make_unique<AssemblyLocatorAndroid>();
    }
    if (typeName == TypeName(typeid(AssemblyLocatorPlaceholder))) return std::make_unique<AssemblyLocatorPlaceholder>();
    return nullptr;
}

}  // namespace Kleb::Brenic::Core::Internal
