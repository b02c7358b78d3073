/*
 * Carries the device's language over to Language by its number, and gives nothing from Vietnamese
 * upwards.
 */
#include "brenic/core/localization/language.h"

#include "engine/runtime/device_language.h"

namespace Kleb::Brenic::Core {

std::optional<Language> SystemLanguage() {
    const DeviceLanguage language = CurrentDeviceLanguage();
    if (language >= DeviceLanguage::Vietnamese) return std::nullopt;
    return static_cast<Language>(language);
}

}  // namespace Kleb::Brenic::Core
