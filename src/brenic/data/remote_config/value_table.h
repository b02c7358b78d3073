#pragma once

#include <string>
#include <string_view>

#include "brenic/brenic.h"
#include "engine/core/ordered_map.h"

// The text form of the shipped defaults, the cache and the admin's overrides: a key, U+222B and a value, which may
// span lines, with a line feed between two records.
namespace Kleb::Brenic::GameData::Internal {

using ValueTable = OrderedMap<std::string, std::string>;

constexpr std::string_view KEY_VALUE_SEPARATOR = "\u222B";
constexpr char CONFIG_SEPARATOR = '\n';

/// Throws std::invalid_argument for two separators on one line, and for a repeated key.
ValueTable DeserializeValues(std::string_view text);
/// Leaves out the entries that the format cannot hold.
std::string SerializeValues(const ValueTable& values);

}  // namespace Kleb::Brenic::GameData::Internal
