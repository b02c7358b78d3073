#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "brenic/brenic.h"

namespace Kleb::Brenic::GameData {

/// One parameter of an analytics event: `{"level", 3}`, `{"mode", "Regular"}`.
class EventParam {
public:
    /// Any other value, as the text that BrenicJson::Serialize gives for it.
    struct Json {
        std::string text;
        bool operator==(const Json&) const = default;
    };
    using Any = std::variant<std::monostate, int, std::int64_t, float, double, std::string, Json>;

    EventParam(std::string key, Any value) : _key(std::move(key)), _value(std::move(value)) {}
    /// The providers know no booleans, so this goes out as the text "True" or "False".
    EventParam(std::string key, std::same_as<bool> auto value)
        : EventParam(std::move(key), Json{value ? "True" : "False"}) {}
    template <class T>
    EventParam(std::string key, const std::optional<T>& value)
        : _key(std::move(key)), _value(value ? Any(*value) : Any()) {}

    const std::string& Key() const { return _key; }
    const Any& Value() const { return _value; }

    /// The value as plain invariant text; none for null.
    std::optional<std::string> ValueText() const;
    std::string ValueJson() const;
    std::pair<std::string, std::optional<std::string>> ToAppsflyerParameter() const { return {_key, ValueText()}; }
    std::string ToText() const { return _key + ": " + ValueJson(); }
    bool operator==(const EventParam&) const = default;

private:
    std::string _key;
    Any _value;
};

using EventParams = std::vector<EventParam>;

/// [{"key":"level","value":3}]
std::string ToJson(const EventParams& params);

}  // namespace Kleb::Brenic::GameData
