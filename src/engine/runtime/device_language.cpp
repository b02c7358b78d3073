/*
 * Translates between the device's language code and DeviceLanguage through one table, indexed by
 * the enumeration's value.
 */
#include "engine/runtime/device_language.h"

#include <algorithm>

#include "engine/runtime/device.h"

namespace Engine {
namespace {

// In the order of the enumeration.
constexpr std::string_view kCodes[] = {"af", "ar", "eu", "be", "bg", "ca", "zh", "cs",      "da",      "nl", "en",
                                       "et", "fo", "fi", "fr", "de", "el", "he", "hu",      "is",      "id", "it",
                                       "ja", "ko", "lv", "lt", "no", "pl", "pt", "ro",      "ru",      "hr", "sk",
                                       "sl", "es", "sv", "th", "tr", "uk", "vi", "zh-Hans", "zh-Hant", "hi", ""};
// A missing code would shift every later language; this catches a wrong count, but not a wrong
// order.
static_assert(std::size(kCodes) == static_cast<int>(DeviceLanguage::Unknown) + 1);

}  // namespace

DeviceLanguage CurrentDeviceLanguage() {
    const std::string_view code = Device::Get().language;
    // The whole code is tried first, so that "zh-Hans" is not taken for plain "zh"; "de-AT" is not
    // in the table and is then found as "de".
    for (const std::string_view wanted : {code, code.substr(0, code.find('-'))}) {
        const auto* found = std::ranges::find(kCodes, wanted);
        if (found != std::end(kCodes)) return static_cast<DeviceLanguage>(found - kCodes);
    }
    return DeviceLanguage::Unknown;
}

std::string_view CodeOf(DeviceLanguage language) { return kCodes[static_cast<int>(language)]; }

}  // namespace Engine
