/*
 * Turns numbers into text and back without regard to the program's locale. ToText for float and
 * double goes through ShortestText, which first asks SpecialText about NaN, infinities and zero;
 * the number parsers share ParseNumber, and Substitute does the work of Format.
 */
#include "engine/core/format.h"

#include <charconv>
#include <cmath>

#include <fmt/core.h>

namespace Engine {
namespace {

std::optional<std::string> SpecialText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";
    return std::nullopt;
}

template <class T>
std::string ShortestText(T value, T exponentFormFrom) {
    if (auto special = SpecialText(value)) return *special;
    // Zero has already returned; here it would fall below 1e-4 and take exponent form. For a
    // float, 0.5 is written plainly, while 10000000 reaches the limit and becomes "1E+07".
    const bool plain = std::abs(value) >= T(1e-4) && std::abs(value) < exponentFormFrom;
    char text[40];
    const auto format = plain ? std::chars_format::fixed : std::chars_format::scientific;
    return ToUpper({text, std::to_chars(text, std::end(text), value, format).ptr});
}

template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    text = Trim(text);
    // from_chars takes no leading plus, so one is dropped. "+-5" keeps its plus and is refused,
    // where dropping it would give -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string ToText(bool value) { return value ? "True" : "False"; }

std::string ToText(float value) { return ShortestText(value, 1e7f); }

std::string ToText(double value) { return ShortestText(value, 1e15); }

std::string ToSignificantText(double value, int digits) {
    if (auto special = SpecialText(value)) return *special;
    return fmt::format("{:.{}G}", value, digits);
}

std::string ToFixedText(double value, int decimals) {
    // Zero is finite and so keeps its decimals, "0.00" for two, where SpecialText would give "0".
    return std::isfinite(value) ? fmt::format("{:.{}f}", value, decimals) : *SpecialText(value);
}

std::string Detail::Substitute(std::string_view pattern, std::initializer_list<std::string> values) {
    std::string text;
    for (const std::string& value : values) {
        // The search resumes behind the filled place, so a "{}" inside an inserted value stays as
        // it is. Surplus values are dropped, and surplus places stay: "{}/{}" with the one value 3
        // gives "3/{}".
        const std::size_t place = pattern.find("{}");
        if (place == std::string_view::npos) break;
        text.append(pattern.substr(0, place)).append(value);
        pattern.remove_prefix(place + 2);
    }
    return text.append(pattern);
}

std::optional<int> ParseInt(std::string_view text) { return ParseNumber<int>(text); }

std::optional<std::int64_t> ParseLong(std::string_view text) { return ParseNumber<std::int64_t>(text); }

std::optional<float> ParseFloat(std::string_view text) { return ParseNumber<float>(text); }

std::optional<double> ParseDouble(std::string_view text) { return ParseNumber<double>(text); }

std::optional<bool> ParseBool(std::string_view text) {
    if (EqualsIgnoringCase(Trim(text), "true")) return true;
    if (EqualsIgnoringCase(Trim(text), "false")) return false;
    return std::nullopt;
}

}  // namespace Engine
