#pragma once

#include <algorithm>
#include <string>

#include "brenic/core/json/json_conversions.h"
#include "engine/core/format.h"

/// A local time as it is stored: the decimal text of its 64-bit form.
namespace Kleb::Brenic::Tools::Stamp {

/// The start of year 1.
constexpr const char* kNever = "0";

inline std::string Now() { return ToText(PackDateTime(DateTime::Now())); }
/// Whether the text is a stamp: a 64-bit number in decimal, with nothing around it.
inline bool IsStamp(std::string_view text) {
    const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
    return !digits.empty() && std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; }) &&
           ParseLong(text).has_value();
}
/// A text that is no stamp reads as kNever.
inline DateTime Decode(std::string_view stamp) {
    return UnpackDateTime(ParseLong(stamp).value_or(0)).value_or(DateTime());
}

}  // namespace Kleb::Brenic::Tools::Stamp
