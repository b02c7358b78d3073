#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <typeinfo>

#include "brenic/core/json/json_object.h"
#include "engine/core/enum_names.h"
#include "engine/math/math.h"
#include "engine/time/packed_date_time.h"

namespace Kleb::Brenic {

/// Reads a number in the most permissive style: with thousands separators, a currency sign, an exponent, and a sign
/// that may also trail or be a pair of parentheses.
std::optional<double> ParseNumberText(std::string_view text);

/// The typed reader's conversions of single values. Unlike the accessors of JsonObject, these can fail.
namespace JsonConversions {

std::optional<bool> ToBool(const JsonObject& json);
std::optional<std::int64_t> ToInteger(const JsonObject& json);
std::optional<double> ToNumber(const JsonObject& json);
std::optional<char> ToCharacter(const JsonObject& json);
std::optional<std::string> ToString(const JsonObject& json);
std::optional<std::int64_t> ToEnumerator(const JsonObject& json, const EnumTable* names, bool ignoreCase);
DateTime ToDateTime(const JsonObject& json, std::string_view format);
Color ToColor(const JsonObject& json);
/// x, y, z and w, from four elements or from three Euler angles.
std::array<float, 4> ToRotation(const JsonObject& json);
/// Null beyond the end.
JsonObject ElementOf(const JsonObject& json, std::size_t index);

}  // namespace JsonConversions

/// The record types that a "__type" tag may name.
namespace JsonTypes {

using Factory = std::shared_ptr<void> (*)();

void Register(const std::type_info& type, const std::type_info& base, Factory create);
/// Ignores letter case; null for an unknown name.
const std::type_info* Find(std::string_view name);

struct Tag {
    /// False when the tag lacks its name.
    bool isValid = true;
    /// Null unless the tag names a registered type that derives from the requested one.
    Factory create = nullptr;
};
Tag ReadTag(const JsonObject& record, const std::type_info& requested);

}  // namespace JsonTypes
}  // namespace Kleb::Brenic
