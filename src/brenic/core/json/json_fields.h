#pragma once

#include <string_view>
#include <vector>

#include "brenic/core/json/json_object.h"

namespace Kleb::Brenic {

/// Which fields of a record take part: a field needs one flag of each pair.
enum FieldSelection : unsigned { InstanceFields = 1, ClassWideFields = 2, PublicFields = 4, NonPublicFields = 8 };

// The markers that may follow a field in its record's table.

/// The member's name in JSON. The field's own name is still read, and wins.
struct JsonAlias {
    std::string_view replacementName;
};
/// Never written and never read.
struct JsonIgnore {};
/// Not written while it is null (an empty optional or pointer), or points at the very object given here.
struct JsonIgnoreIfDefaultValue {
    const void* defaultValue = nullptr;
};
/// A number or a boolean that is written inside double quotes.
struct JsonQuotes {};
/// A DateTime that is written and read as text in this pattern.
struct JsonDate {
    std::string_view format;
};
struct JsonClassWide {};
struct JsonNonPublic {};

/// For a record without a default constructor: `using Construction = JsonCustomConstruction<&Price::a, &Price::b>;`
/// names the fields whose values its constructor takes.
template <auto... Fields>
struct JsonCustomConstruction {};

class JsonFields;
class JsonWriter;

/// A record: a type that is written and read as a JSON object. It lists its fields in order, and a member that the
/// text lacks keeps its initial value.
///
///     struct Interval {
///         int default_value = 120;
///         std::vector<int> levels;
///
///         void DescribeJson(JsonFields& fields) {
///             fields("default_value", default_value, JsonAlias{"default"});
///             fields("levels", levels);
///         }
///     };
///
/// Use std::optional for a text, list or record that may be null. For a family of records make DescribeJson virtual,
/// hold them in std::shared_ptr, and see BrenicJson::RegisterType.
template <class T>
concept JsonSerializable = requires(T& record, JsonFields& fields) { record.DescribeJson(fields); };

/// What goes with a value while it is read or written.
struct JsonContext {
    unsigned selection = InstanceFields | ClassWideFields | PublicFields | NonPublicFields;
    std::string_view dateFormat;
    /// The tree is the reader's own, each node read once and then let go: a text in a collection, or on its own, is
    /// moved out rather than copied. A record's fields are read with copies.
    bool ownsTree = false;
};

/// What the mapper needs to know of a field's type.
struct JsonCodec {
    void (*read)(const JsonObject& json, void* value, const JsonContext& context);
    void (*fill)(const JsonObject& json, void* value, const JsonContext& context);
    void (*write)(JsonWriter& writer, const void* value, const JsonContext& context);
    /// The object that a nullable value holds, or null.
    const void* (*target)(const void* value);
    bool isPrimitive;
};

template <class T>
const JsonCodec& JsonCodecOf();

/// The table of one record's fields.
class JsonFields {
public:
    struct Field {
        std::string_view name;
        void* value;
        const JsonCodec* codec;
        std::string_view alias;
        std::string_view dateFormat;
        const void* defaultValue = nullptr;
        bool ignored = false;
        bool ignoredIfDefault = false;
        bool quoted = false;
        FieldSelection scope = InstanceFields;
        FieldSelection access = PublicFields;

        void Mark(JsonAlias marker) { alias = marker.replacementName; }
        void Mark(JsonIgnore) { ignored = true; }
        void Mark(JsonIgnoreIfDefaultValue marker) { ignoredIfDefault = true, defaultValue = marker.defaultValue; }
        void Mark(JsonQuotes) { quoted = true; }
        void Mark(JsonDate marker) { dateFormat = marker.format; }
        void Mark(JsonClassWide) { scope = ClassWideFields; }
        void Mark(JsonNonPublic) { access = NonPublicFields; }
    };

    template <class T, class... Markers>
    void operator()(std::string_view name, T& value, Markers... markers) {
        [[maybe_unused]] Field& field = Add(name, &value, JsonCodecOf<T>());
        (field.Mark(markers), ...);
    }

    template <JsonSerializable T>
    static JsonFields Of(const T& record) {
        JsonFields fields;
        const_cast<T&>(record).DescribeJson(fields);
        return fields;
    }

    void Read(const JsonObject& json, const JsonContext& context) const;
    /// Goes by the fields' own names and knows no markers.
    void Fill(const JsonObject& json, const JsonContext& context) const;
    /// `tagged` puts the type's name first, for a record that is held as one of its bases.
    void Write(JsonWriter& writer, const std::type_info& type, bool tagged, const JsonContext& context) const;

private:
    Field& Add(std::string_view name, void* value, const JsonCodec& codec);

    std::vector<Field> _fields;
};

}  // namespace Kleb::Brenic
