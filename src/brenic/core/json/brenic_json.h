#pragma once

#include "brenic/core/json/json_mapper.h"

namespace Kleb::Brenic {

/// The framework's JSON. The reader is lenient: it skips stray commas, knows True, False and Null, and turns most
/// malformed input into null. Text that is cut off, a bad \u escape and too deep a nesting throw JsonError.
///
/// It maps numbers, text, enumerations, DateTime, vectors, colours, the standard containers, tuples, JsonObject and
/// records; JsonSerializable in json_fields.h shows how to declare a record.
class BrenicJson {
public:
    static constexpr unsigned BINDING_FLAGS = InstanceFields | ClassWideFields | PublicFields | NonPublicFields;
    static constexpr std::string_view TYPE_FIELD_NAME = "__type";

    /// The value of a type tag.
    struct TypeData {
        std::optional<std::string> Name;
        std::optional<std::string> AssemblyName;

        void DescribeJson(JsonFields& fields);
    };

    class SafeParser;

    struct Serializer {
        template <class T>
        static std::string Execute(const T& value, unsigned selection) {
            JsonWriter writer;
            JsonMapper::Write(writer, value, {selection}, true);
            return writer.Take();
        }
    };

    /// The typed read, of a JsonObject, of JSON text, or of any other value by way of its JSON.
    struct UnsafeConverter {
        template <class T, class Source>
        static std::optional<T> Execute(const Source& source, unsigned selection) {
            if constexpr (std::same_as<Source, JsonObject>) {
                return Read<T>(source, {selection});
            } else if constexpr (JsonMapper::Text<Source>) {
                // The tree is this read's own, so that its texts can move into the value rather than be copied.
                JsonObject tree = Deserialize(source);
                return Read<T>(tree, {.selection = selection, .ownsTree = true});
            } else {
                return Execute<T>(Serializer::Execute(source, selection), selection);
            }
        }

        template <class T>
        static std::optional<T> Read(const JsonObject& json, const JsonContext& context) {
            auto value = JsonMapper::Read<T>(json, context);
            if (!value && (std::is_arithmetic_v<T> || std::is_enum_v<T>)) throw JsonError("The value is missing");
            return value;
        }
    };

    struct UnsafeFiller {
        template <class T>
        static T& Execute(T& value, const JsonObject& json, unsigned selection) {
            JsonMapper::Fill(json, value, {selection});
            return value;
        }
    };

    /// Reads one value from the start of the text and ignores the rest.
    static JsonObject Deserialize(std::string_view text);
    /// The same, where a string that stands under a key of the outermost object, with the characters of the text that
    /// `known` holds under that key, is that text: a large one that the caller holds already is not built again.
    static JsonObject Deserialize(std::string_view text, const JsonMap& known);

    /// No result when the text gives nothing of that type; for a number or an enumeration that throws JsonError.
    template <class T>
    static std::optional<T> Deserialize(std::string_view text, unsigned selection = BINDING_FLAGS) {
        return UnsafeConverter::Execute<T>(text, selection);
    }

    template <class T>
    static std::optional<T> ConvertTo(const auto& source, unsigned selection = BINDING_FLAGS) {
        return UnsafeConverter::Execute<T>(source, selection);
    }

    /// Overwrites those parts of `value` that the text names.
    template <class T>
    static T& PartialFill(T& value, std::string_view text, unsigned selection = BINDING_FLAGS) {
        return UnsafeFiller::Execute(value, Deserialize(text), selection);
    }

    static std::string Serialize(const auto& value, unsigned selection = BINDING_FLAGS, bool prettify = false) {
        std::string text = Serializer::Execute(value, selection);
        if (prettify) return Prettify(text);
        return text;
    }

    // These two change only the white space between values, and accept any text.
    /// A text that indenting would make more than 64 times as long, such as a deep nesting, is left as it is.
    static std::string Prettify(std::string_view text);
    static std::string Uglify(std::string_view text);

    /// Lets a type tag turn a requested `Base` into a `Derived`.
    template <class Derived, class Base>
    static void RegisterType() {
        JsonTypes::Register(typeid(Derived), typeid(Base),
                            []() -> std::shared_ptr<void> { return std::shared_ptr<Base>(new Derived()); });
    }
};

}  // namespace Kleb::Brenic
