#pragma once

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "engine/core/format.h"
#include "tavix/tavix.h"

namespace Kleb::Tavix::ServiceLocator {

/// A name, a number, or several of either separated by commas, which are combined as flags.
template <NamedEnum E>
std::optional<E> ParseFlags(const std::string& text) {
    long long bits = 0;
    for (const std::string& piece : Split(text, ",")) {
        const auto named = ParseEnum<E>(Trim(piece));
        const auto number = named ? static_cast<std::int64_t>(*named) : ParseLong(piece);
        if (!number) return std::nullopt;
        bits |= *number;
    }
    return static_cast<E>(bits);
}

template <class T>
std::optional<T> TryConvert(const std::string& text) {
    if constexpr (NamedEnum<T>) {
        return ParseFlags<T>(text);
    } else if constexpr (std::is_same_v<T, bool>) {
        return ParseBool(text);
    } else if constexpr (std::is_arithmetic_v<T>) {
        std::string_view digits = Trim(text);
        if (digits.starts_with('+')) digits.remove_prefix(1);
        T value{};
        const auto [end, error] = std::from_chars(digits.begin(), digits.end(), value);
        return error == std::errc() && end == digits.end() ? std::optional(value) : std::nullopt;
    } else {
        return text;
    }
}

/// Reads what ToText writes. Throws std::invalid_argument.
template <class T>
T Convert(const std::string& text) {
    if (const auto value = TryConvert<T>(text)) return *value;
    throw std::invalid_argument(Format("\"{}\" was not in a correct format.", text));
}

template <NamedEnum E>
std::vector<std::string> NamesByUnsignedValue() {
    auto values = EnumValues<E>();
    std::ranges::sort(values, {}, [](E value) { return static_cast<unsigned long long>(value); });
    std::vector<std::string> names;
    for (const E value : values) names.push_back(EnumName(value));
    return names;
}

}  // namespace Kleb::Tavix::ServiceLocator
