/*
 * Sets the one colour correction of the main camera, so that the player's setting and a test
 * profile replace each other; without a main camera, nothing happens.
 */
#include "plix/ui/theme/color_correction_handler.h"

#include "plix/gameplay/data/user_data.h"

namespace Plix {

void ColorCorrectionHandler::SetColorBlindMode() {
    Camera* camera = Camera::Main();
    if (camera) camera->colorCorrection = UserData::ColorBlindMode() ? std::optional(correctionProfile) : std::nullopt;
}

void ColorCorrectionHandler::SetTestProfile(VisionTypeNames visionType) {
    if (Camera* camera = Camera::Main()) camera->colorCorrection = testProfiles.at(visionType);
}

}  // namespace Plix
