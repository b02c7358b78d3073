#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "brenic/brenic.h"
#include "engine/core/ordered_map.h"
#include "engine/core/shared_text.h"

namespace Kleb::Brenic {

/// Text that cannot be read, or a value that cannot be written or converted.
struct JsonError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class JsonObject;
using JsonArray = std::vector<JsonObject>;
using JsonMap = OrderedMap<std::string, JsonObject>;

/// One JSON value. The accessors convert freely between kinds and never fail, so a caller reads what it needs without
/// asking what was stored. Copies share their text, array or map.
class JsonObject {
public:
    using Raw = std::variant<std::monostate, bool, std::int64_t, double, SharedText, std::shared_ptr<const JsonArray>,
                             std::shared_ptr<const JsonMap>>;
    /// In the order of the alternatives of Raw.
    enum class Kind { Null, Boolean, Integer, Number, String, Array, Object };

    JsonObject() = default;
    JsonObject(bool value) : _raw(value) {}
    JsonObject(std::integral auto value) : _raw(static_cast<std::int64_t>(value)) {}
    JsonObject(double value) : _raw(value) {}
    JsonObject(std::string value) : _raw(SharedText(std::move(value))) {}
    JsonObject(const char* value) : _raw(SharedText(value)) {}
    JsonObject(SharedText value) : _raw(std::move(value)) {}
    JsonObject(JsonArray value);
    JsonObject(JsonMap value);

    const Raw& Value() const { return _raw; }
    Kind GetKind() const { return static_cast<Kind>(_raw.index()); }
    bool IsNull() const { return GetKind() == Kind::Null; }

    /// True for true, for 1, and for the texts "true", "on" and "1".
    bool BoolValue() const;
    int IntValue() const;
    std::int64_t LongValue() const;
    float FloatValue() const { return static_cast<float>(DoubleValue()); }
    double DoubleValue() const;
    /// Compact JSON for an array or an object, and "" for null.
    std::string StringValue() const;
    std::string ToText() const { return StringValue(); }
    /// The same, with a string moved out rather than copied when no other copy shares it.
    std::string TakeStringValue() &&;
    /// A string as it is held, shared rather than copied; null for every other kind.
    const SharedText* SharedStringValue() const { return std::get_if<SharedText>(&_raw); }

    // Empty for every other kind. A temporary hands out a copy, so that it can be looped over.
    const JsonArray& ArrayValue() const&;
    JsonArray ArrayValue() const&& { return ArrayValue(); }
    const JsonMap& DictValue() const&;
    JsonMap DictValue() const&& { return DictValue(); }
    /// The map, moved out when no other copy shares it, so that a large one read from a text is not held twice; a
    /// copy otherwise. Empty for every other kind.
    JsonMap TakeDictValue() &&;

    /// The member of an object; null when there is none.
    JsonObject Member(std::string_view name) const;

private:
    Raw _raw;
};

}  // namespace Kleb::Brenic
