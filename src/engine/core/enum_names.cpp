/*
 * Fills and searches an enumeration's table in listed order, so where two names share a value,
 * NameOf gives the first.
 */
#include "engine/core/enum_names.h"

#include <algorithm>

#include "engine/core/strings.h"

namespace Engine {

// Cuts one name off the front: "None, Green" yields "None" and leaves " Green", whose space is
// trimmed on the next call. The last name has no comma and empties the view.
void EnumTable::Add(std::string_view& remainingNames, long long value) {
    const std::size_t comma = remainingNames.find(',');
    _entries.push_back({Trim(remainingNames.substr(0, comma)), value});
    remainingNames.remove_prefix(comma == std::string_view::npos ? remainingNames.size() : comma + 1);
}

bool EnumTable::Has(long long value) const {
    return std::ranges::find(_entries, value, &Entry::value) != _entries.end();
}

std::string EnumTable::NameOf(long long value) const {
    const auto found = std::ranges::find(_entries, value, &Entry::value);
    return found != _entries.end() ? std::string(found->name) : std::to_string(value);
}

std::optional<long long> EnumTable::ValueOf(std::string_view name, bool ignoreCase) const {
    for (const Entry& entry : _entries) {
        if (ignoreCase ? EqualsIgnoringCase(entry.name, name) : entry.name == name) return entry.value;
    }
    return std::nullopt;
}

}  // namespace Engine
