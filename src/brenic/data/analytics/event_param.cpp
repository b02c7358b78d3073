/*
 * Turns the value of an event parameter into plain text or JSON, and a whole parameter list into a
 * JSON array.
 */
#include "brenic/data/analytics/event_param.h"

#include "brenic/core/json/brenic_json.h"

namespace Kleb::Brenic::GameData {

// The string Regular comes out bare here, while ValueJson gives it in quotes.
std::optional<std::string> EventParam::ValueText() const {
    return std::visit(
        []<class T>(const T& value) -> std::optional<std::string> {
            if constexpr (std::same_as<T, std::monostate>) {
                return std::nullopt;
            } else if constexpr (std::same_as<T, Json>) {
                return value.text;
            } else {
                return Engine::ToText(value);
            }
        },
        _value);
}

std::string EventParam::ValueJson() const {
    if (std::holds_alternative<std::monostate>(_value)) return "null";
    // A Json value already holds serialized text, so it must not be serialized a second time.
    if (const auto* json = std::get_if<Json>(&_value)) return json->text;
    return std::visit([](const auto& value) { return BrenicJson::Serialize(value); }, _value);
}

std::string ToJson(const EventParams& params) {
    JsonWriter writer;
    writer.Open('[');
    for (const EventParam& param : params) {
        writer.Open('{');
        writer.Key("key");
        writer.Write(param.Key());
        writer.Key("value");
        // ValueJson has already formed the value, so it goes in as it is; Write would treat a
        // number such as 3 as a string.
        writer.Word(param.ValueJson());
        writer.Close('}');
    }
    writer.Close(']');
    return writer.Take();
}

}  // namespace Kleb::Brenic::GameData
