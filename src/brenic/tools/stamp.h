#pragma once

#include <string>

#include "brenic/core/json/json_conversions.h"
#include "engine/core/format.h"

/// A local time as it is stored: the decimal text of its 64-bit form.
namespace Kleb::Brenic::Tools::Stamp {

/// The start of year 1.
constexpr const char* kNever = "0";

inline std::string Now() { return ToText(PackDateTime(DateTime::Now())); }
/// A text that is no stamp reads as kNever.
inline DateTime Decode(std::string_view stamp) {
    return UnpackDateTime(ParseLong(stamp).value_or(0)).value_or(DateTime());
}

}  // namespace Kleb::Brenic::Tools::Stamp
