/*
 * Lists the languages that a device can be set to and names the enumerators through a macro. It
 * also declares the calls that find the current language and turn a language into its short code.
 */
#pragma once

#include "engine/core/enum_names.h"

namespace Engine {

// clang-format off
enum class DeviceLanguage {
    // Unknown stands last, so a value-initialised DeviceLanguage is Afrikaans, not Unknown.
    Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch, English, Estonian,
    Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic, Indonesian, Italian, Japanese, Korean,
    Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian, Slovak, Slovenian, Spanish,
    Swedish, Thai, Turkish, Ukrainian, Vietnamese, ChineseSimplified, ChineseTraditional, Hindi, Unknown,
};
// The same enumerators in the same order; one added above does not appear here by itself.
ENGINE_ENUM_NAMES(DeviceLanguage,
    Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch, English, Estonian,
    Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic, Indonesian, Italian, Japanese, Korean,
    Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian, Slovak, Slovenian, Spanish,
    Swedish, Thai, Turkish, Ukrainian, Vietnamese, ChineseSimplified, ChineseTraditional, Hindi, Unknown)
// clang-format on

/// Device::language by name.
DeviceLanguage CurrentDeviceLanguage();
/// Such as "de" or "zh-Hant"; "" for Unknown.
std::string_view CodeOf(DeviceLanguage language);

}  // namespace Engine
