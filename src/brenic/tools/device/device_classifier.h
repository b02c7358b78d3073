/*
 * Answers how strong the device is, while leaving the judgement to the platform. DeviceClassifier
 * passes the question on to whichever BaseDeviceClassifier ReflectionHelper supplies, and nothing
 * here keeps the answer. Implementations read their thresholds and weights through the protected
 * Config(), which holds iOS and Android settings side by side.
 */
#pragma once

#include "brenic/core/reflection_helper.h"
#include "engine/core/enum_names.h"

namespace Kleb::Brenic {
class JsonFields;
}

namespace Kleb::Brenic::Tools {

/// Tier1 is the strongest.
enum class DeviceClass { Unknown = 0, Tier1 = 1, Tier2 = 2, Tier3 = 3 };
ENGINE_ENUM_NAMES(DeviceClass, Unknown, Tier1, Tier2, Tier3)

class BaseDeviceClassifier {
public:
    static constexpr const char* CONFIG_KEY = "BRX_device_classification_config";

    struct IOSConfig {
        int iPhoneTier1Start = 12;
        int iPhoneTier2Start = 10;
        int iPadTier1Start = 6;

        void DescribeJson(JsonFields& fields);
    };
    // The default weights add up to 1 (0.3 + 0.4 + 0.3), so a change to one alone also changes
    // their sum.
    struct AndroidConfig {
        float memoryCoefficient = 0.3f;
        float gpuCoefficient = 0.4f;
        float apiLevelCoefficient = 0.3f;
        /// The gigabytes that earn the full memory score.
        float memoryUpperBound = 8;

        void DescribeJson(JsonFields& fields);
    };
    struct DeviceClassificationConfig {
        IOSConfig iosConfig;
        AndroidConfig androidConfig;

        void DescribeJson(JsonFields& fields);
    };

    virtual ~BaseDeviceClassifier() = default;
    virtual DeviceClass GetDeviceClass() = 0;

protected:
    static DeviceClassificationConfig Config();
};

/// Sorts the device into a performance tier.
class DeviceClassifier {
public:
    static DeviceClass GetDeviceType() {
        return Core::Internal::ReflectionHelper::Service<BaseDeviceClassifier>().GetDeviceClass();
    }
};

namespace Internal {

class DeviceClassifierPlaceholder : public BaseDeviceClassifier {
public:
    // Unknown is 0 and so sorts before Tier1: a numeric test such as "at most Tier2" lets it in as
    // well.
    DeviceClass GetDeviceClass() override { return DeviceClass::Unknown; }
};

}  // namespace Internal
}  // namespace Kleb::Brenic::Tools
