#pragma once

#include <map>

#include "engine/core/enum_names.h"
#include "engine/render/camera.h"
#include "plix/plix.h"

namespace Plix {

// clang-format off
enum class VisionTypeNames {
    Normal, Protanopia, Protanomaly, Deuteranopia, Deuteranomaly, Tritanopia, Tritanomaly, Achromatopsia, Achromatomaly,
};
// clang-format on
ENGINE_ENUM_NAMES(VisionTypeNames, Normal, Protanopia, Protanomaly, Deuteranopia, Deuteranomaly, Tritanopia,
                  Tritanomaly, Achromatopsia, Achromatomaly)

/// Puts the colour-blind correction on the main camera.
class ColorCorrectionHandler : public Component, public SingleInstance<ColorCorrectionHandler> {
public:
    ColorMatrix correctionProfile{};
    /// How the screen looks with each kind of vision.
    std::map<VisionTypeNames, ColorMatrix> testProfiles;

    /// Follows the player's setting.
    void SetColorBlindMode();
    /// The admin's preview; it lasts until the setting is applied again.
    void SetTestProfile(VisionTypeNames visionType);

protected:
    void OnCreate() override { SetInstance(this); }
    void OnStart() override { SetColorBlindMode(); }
};

}  // namespace Plix
