/*
 * Maps the device classification settings to JSON and reads them from remote config. Config asks
 * for the outer object under CONFIG_KEY, whose description leads on to the iOS and Android parts.
 */
#include "brenic/tools/device/device_classifier.h"

#include "brenic/data/remote_config/remote_config_manager.h"

namespace Kleb::Brenic::Tools {

void BaseDeviceClassifier::IOSConfig::DescribeJson(JsonFields& fields) {
    // The alias is a second spelling of the same field, so changing either name affects configs
    // that use it.
    fields("iPhoneTier1Start", iPhoneTier1Start, JsonAlias{"iphone_tier1_start"});
    fields("iPhoneTier2Start", iPhoneTier2Start, JsonAlias{"iphone_tier2_start"});
    fields("iPadTier1Start", iPadTier1Start, JsonAlias{"ipad_tier1_start"});
}

void BaseDeviceClassifier::AndroidConfig::DescribeJson(JsonFields& fields) {
    fields("memoryCoefficient", memoryCoefficient, JsonAlias{"memory_coefficient"});
    fields("gpuCoefficient", gpuCoefficient, JsonAlias{"gpu_coefficient"});
    fields("apiLevelCoefficient", apiLevelCoefficient, JsonAlias{"api_level_coefficient"});
    fields("memoryUpperBound", memoryUpperBound, JsonAlias{"memory_upper_bound"});
}

void BaseDeviceClassifier::DeviceClassificationConfig::DescribeJson(JsonFields& fields) {
    fields("iosConfig", iosConfig);
    fields("androidConfig", androidConfig);
}

BaseDeviceClassifier::DeviceClassificationConfig BaseDeviceClassifier::Config() {
    // Read anew on each call, as nothing is kept here. A default-built config goes along with the
    // request.
    return GameData::RemoteConfigManager::GetJsonClass(CONFIG_KEY, DeviceClassificationConfig());
}

}  // namespace Kleb::Brenic::Tools
