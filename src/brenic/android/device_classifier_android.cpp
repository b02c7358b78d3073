/*
 * Rates the device by a weighted sum of three scores, each roughly on a scale to 100, and cuts the
 * sum into three classes. The weights and the memory bound come from the configuration, the chip
 * scores from a resource.
 */
#include "brenic/android/device_classifier_android.h"

#include "brenic/core/json/brenic_json.h"
#include "engine/assets/resources.h"
#include "engine/runtime/device.h"

namespace Kleb::Brenic::Tools::Internal {
namespace {

constexpr const char* kScoreTable = "tiers.json";
constexpr float kUnknownChipScore = 50;
constexpr float kFullScoreApiLevel = 35;
constexpr float kTier1Score = 75;
constexpr float kTier2Score = 50;

float GraphicsScore() {
    // A missing table and a missing entry give the same middle score.
    if (!Resources::Exists(kScoreTable)) return kUnknownChipScore;
    const Device& device = Device::Get();
    // Brings chip names to the table's spelling: "Adreno (TM) 650" becomes "Adreno 650".
    const std::string chip = ReplaceAll(ReplaceAll(device.graphicsDeviceName, " MC", " MP"), " (TM)", "");
    const JsonObject score =
        BrenicJson::Deserialize(Resources::LoadText(kScoreTable)).Member(device.graphicsDeviceVendor + " " + chip);
    return score.IsNull() ? kUnknownChipScore : score.FloatValue();
}

}  // namespace

DeviceClass DeviceClassifierAndroid::GetDeviceClass() {
    const auto memory = _plugin.Call<float>("GetTotalMemory", NativeBridgeAndroid::Context());
    const auto apiLevel = static_cast<float>(_plugin.Call<int>("GetAPILevel"));
    const AndroidConfig config = Config().androidConfig;
    // With weights 0.5, 0.3 and 0.2, a chip score of 80, half the memory bound and API level 35
    // give 40 + 15 + 20 = 75, just Tier1. Nothing is capped: level 36 scores about 102.9.
    const float score = GraphicsScore() * config.gpuCoefficient +
                        memory / config.memoryUpperBound * 100 * config.memoryCoefficient +
                        apiLevel / kFullScoreApiLevel * 100 * config.apiLevelCoefficient;
    return score >= kTier1Score ? DeviceClass::Tier1 : score >= kTier2Score ? DeviceClass::Tier2 : DeviceClass::Tier3;
}

}  // namespace Kleb::Brenic::Tools::Internal
