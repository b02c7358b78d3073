#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/strings.h"

// The invariant text form of values: the same on every device, whatever its language.
namespace Engine {

/// "True" or "False".
std::string ToText(bool value);
/// The shortest text that reads back as the same value: "0.1", "1E-05", "1E+20", "NaN", "-Infinity".
std::string ToText(float value);
std::string ToText(double value);
inline std::string ToText(std::string_view value) { return std::string(value); }
inline std::string ToText(const char* value) { return value; }
template <std::integral T>
std::string ToText(T value) {
    return std::to_string(value);
}
template <NamedEnum E>
std::string ToText(E value) {
    return EnumName(value);
}
template <class T>
    requires requires(const T& value) { value.ToText(); }
std::string ToText(const T& value) {
    return value.ToText();
}

/// At most `digits` significant digits, in exponent form when the number is too large or too small for them.
std::string ToSignificantText(double value, int digits);
/// Exactly `decimals` digits after the point.
std::string ToFixedText(double value, int decimals);

namespace Detail {
std::string Substitute(std::string_view pattern, std::initializer_list<std::string> values);
}

/// Puts the ToText of each value in the place of the next "{}". All other braces stay as they are.
template <class... Values>
std::string Format(std::string_view pattern, const Values&... values) {
    return Detail::Substitute(pattern, {ToText(values)...});
}

template <class Range>
std::string JoinAsText(const Range& values, std::string_view separator) {
    std::vector<std::string> pieces;
    for (const auto& value : values) pieces.push_back(ToText(value));
    return Join(pieces, separator);
}

// The parsers allow surrounding white space and a sign, and refuse anything else around the number, and overflow.
std::optional<int> ParseInt(std::string_view text);
std::optional<std::int64_t> ParseLong(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
/// "true" or "false" in any case.
std::optional<bool> ParseBool(std::string_view text);

}  // namespace Engine
