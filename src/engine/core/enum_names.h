#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

/// Gives an enumeration its names. Put it after the enumeration, in the same namespace (not inside a class), and list
/// the enumerators without their values:
///
///     enum class Penalty { None = 0, Green = 1 };
///     ENGINE_ENUM_NAMES(Penalty, None, Green)
#define ENGINE_ENUM_NAMES(Type, ...)                                       \
    [[maybe_unused]] inline const ::Engine::EnumTable& EnumTableOf(Type) { \
        using enum Type;                                                   \
        static constexpr Type kValues[] = {__VA_ARGS__};                   \
        static const ::Engine::EnumTable kTable(#__VA_ARGS__, kValues);    \
        return kTable;                                                     \
    }

namespace Engine {

/// The names and values of one enumeration, in the order in which they were listed.
class EnumTable {
public:
    struct Entry {
        std::string_view name;
        long long value;
    };

    template <class E, std::size_t N>
    EnumTable(std::string_view names, const E (&values)[N]) {
        for (const E value : values) Add(names, static_cast<long long>(value));
    }

    const std::vector<Entry>& Entries() const { return _entries; }
    bool Has(long long value) const;
    std::string NameOf(long long value) const;
    std::optional<long long> ValueOf(std::string_view name, bool ignoreCase) const;

private:
    void Add(std::string_view& remainingNames, long long value);

    std::vector<Entry> _entries;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) { EnumTableOf(value); };

/// The enumerator's name; a value without one gives its number.
template <NamedEnum E>
std::string EnumName(E value) {
    return EnumTableOf(value).NameOf(static_cast<long long>(value));
}

template <NamedEnum E>
bool HasEnumName(E value) {
    return EnumTableOf(value).Has(static_cast<long long>(value));
}

template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view name, bool ignoreCase = false) {
    const auto value = EnumTableOf(E{}).ValueOf(name, ignoreCase);
    return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

template <NamedEnum E>
std::vector<E> EnumValues() {
    std::vector<E> values;
    for (const auto& entry : EnumTableOf(E{}).Entries()) values.push_back(static_cast<E>(entry.value));
    return values;
}

}  // namespace Engine
