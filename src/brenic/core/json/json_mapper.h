/*
 * Turns JSON into C++ values and back, choosing the conversion at compile time from the type. Read
 * builds a new value and returns an empty optional when it gets none, which ReadOrZero turns into
 * T{}; Fill changes an existing value and throws where a primitive or an enum does not convert.
 * Read, Fill and Write recurse into the parts of a value, and JsonCodecOf packs them into the
 * function table through which JsonFields reaches a record's fields. A type can fit several of the
 * concepts, so the order of the branches decides how it is treated.
 */
#pragma once

#include <algorithm>
#include <limits>
#include <tuple>

#include "brenic/core/json/json_conversions.h"
#include "brenic/core/json/json_fields.h"
#include "brenic/core/json/json_writer.h"
#include "brenic/core/utilities/version.h"
#include "engine/core/format.h"
#include "engine/core/type_name.h"

// How each kind of C++ type is read, filled and written. Callers use BrenicJson.
namespace Kleb::Brenic::JsonMapper {

template <class T, template <class...> class Template>
constexpr bool kIs = false;
// Matches templates whose parameters are all types. A std::array, which also takes a size, cannot
// be tested this way and is recognised by its members instead.
template <template <class...> class Template, class... Args>
constexpr bool kIs<Template<Args...>, Template> = true;

template <class T>
concept Text = std::convertible_to<const T&, std::string_view>;
template <class T>
concept Nullable = kIs<T, std::optional> || kIs<T, std::shared_ptr>;
template <class T>
concept Map = kIs<T, OrderedMap> || requires { typename T::mapped_type; };
// A std::string fits this too, which is why Read, Fill and Write deal with text before they look
// for ranges.
template <class T>
concept Range = requires(const T& range) { range.begin(), range.end(); };
/// A stack or a queue.
template <class T>
concept Adapter = requires(T& adapter) { adapter.pop(); };
template <class T>
concept Tuple = kIs<T, std::tuple> || kIs<T, std::pair>;
// A glm quaternion also has length() and x and so counts as a Vector. Code that handles both must
// test Rotation first, as ReadGeometry and WriteElements do.
template <class T>
concept Vector = requires(const T& vector) { T::length(), vector.x; };
template <class T>
concept Rotation = std::same_as<T, glm::qua<float>>;
template <class T>
concept Primitive = std::is_arithmetic_v<T> || std::same_as<T, std::string>;

// The keys of a standard map are const. Without the removal, the comparison with std::string in
// ReadCollection and Fill would fail for std::map<std::string, int>.
template <class T>
using KeyOf = std::remove_cvref_t<decltype(std::declval<T&>().begin()->first)>;
template <class T>
using ValueOf = std::remove_cvref_t<decltype(std::declval<T&>().begin()->second)>;

// This is a run-time error rather than a static_assert because JsonCodecOf instantiates reading
// and writing together: a record with such a map still compiles, and throws once the map is used.
[[noreturn]] inline void RefuseKeyType() { throw JsonError("Only dictionaries with string keys are supported."); }

// Reading. No result stands for "nothing": null where that is possible, else the type's zero value.

template <class T>
std::optional<T> Read(const JsonObject& json, const JsonContext& context);

template <class T>
T ReadOrZero(const JsonObject& json, const JsonContext& context) {
    auto value = Read<T>(json, context);
    return value ? std::move(*value) : T{};
}

template <class T>
std::optional<T> ReadPrimitive(const JsonObject& json) {
    if constexpr (std::same_as<T, bool>) {
        return JsonConversions::ToBool(json);
    } else if constexpr (std::same_as<T, char>) {
        return JsonConversions::ToCharacter(json);
    } else if constexpr (std::integral<T>) {
        const auto number = JsonConversions::ToInteger(json);
        // A number that does not fit gives no result instead of wrapping round. For std::uint8_t,
        // 300 would become 44 by the cast alone; here ReadOrZero makes it 0 and Fill throws.
        return number && std::in_range<T>(*number) ? std::optional(static_cast<T>(*number)) : std::nullopt;
    } else if constexpr (std::floating_point<T>) {
        const auto number = JsonConversions::ToNumber(json);
        return number ? std::optional(static_cast<T>(*number)) : std::nullopt;
    } else {
        return JsonConversions::ToString(json);
    }
}

template <class T>
std::optional<T> ReadEnum(const JsonObject& json, bool ignoreCase) {
    const EnumTable* names = nullptr;
    if constexpr (NamedEnum<T>) names = &EnumTableOf(T{});
    const auto number = JsonConversions::ToEnumerator(json, names, ignoreCase);
    return number ? std::optional(static_cast<T>(*number)) : std::nullopt;
}

// Builds T twice: first from zero arguments, to have an object whose table can be read into, then
// from the values that reached the listed fields. ReadRecord afterwards reads the members into the
// result once more, which also sets the fields that the constructor does not take.
template <class T, auto... Fields>
T Construct(const JsonObject& json, const JsonContext& context, JsonCustomConstruction<Fields...>) {
    // Only an instance knows its table, so a blank one gathers the arguments.
    T arguments(std::remove_cvref_t<decltype(std::declval<T&>().*Fields)>{}...);
    JsonFields::Of(arguments).Read(json, context);
    return T(arguments.*Fields...);
}

template <class T>
std::optional<T> ReadRecord(const JsonObject& json, const JsonContext& context) {
    std::optional<T> record;
    if (!JsonTypes::ReadTag(json, typeid(T)).isValid) return record;
    if constexpr (requires { typename T::Construction; }) {
        record.emplace(Construct<T>(json, context, typename T::Construction{}));
    } else if constexpr (std::default_initializable<T>) {
        record = T{};
    }
    // Still empty here if T has neither a Construction nor a default constructor; such a record
    // reads as nothing.
    if (record) JsonFields::Of(*record).Read(json, context);
    return record;
}

template <class T>
std::shared_ptr<T> ReadShared(const JsonObject& json, const JsonContext& context) {
    if constexpr (JsonSerializable<T>) {
        // The factory is set only for a tag that names a registered type derived from T, and then
        // the fields of that type are read. In other cases T itself is tried below, which gives
        // null if T is abstract or the tag is invalid.
        if (const auto create = JsonTypes::ReadTag(json, typeid(T)).create) {
            const auto record = std::static_pointer_cast<T>(create());
            JsonFields::Of(*record).Read(json, context);
            return record;
        }
    }
    if constexpr (!std::is_abstract_v<T>) {
        if (auto value = Read<T>(json, context)) return std::make_shared<T>(std::move(*value));
    }
    return nullptr;
}

template <class T>
T ReadCollection(const JsonObject& json, const JsonContext& context) {
    T collection{};
    if constexpr (Map<T>) {
        if constexpr (std::same_as<KeyOf<T>, std::string>) {
            for (const auto& [key, member] : json.DictValue())
                collection[key] = ReadOrZero<ValueOf<T>>(member, context);
        } else {
            RefuseKeyType();
        }
    } else if constexpr (Tuple<T>) {
        std::size_t index = 0;
        const auto next = [&] { return JsonConversions::ElementOf(json, index++); };
        // The comma fold runs from left to right, so each item takes the next element. Items
        // beyond the end of the array are read from null and become zero: one element sets only
        // the first half of a pair.
        std::apply([&]<class... Item>(Item&... item) { ((item = ReadOrZero<Item>(next(), context)), ...); },
                   collection);
    } else {
        [[maybe_unused]] std::size_t index = 0;
        for (const JsonObject& element : json.ArrayValue()) {
            auto value = ReadOrZero<typename T::value_type>(element, context);
            if constexpr (Adapter<T>) {
                collection.push(std::move(value));
            } else if constexpr (requires { collection.clear(); }) {
                // Inserting at the end appends to a sequence, while a std::set takes the position
                // as a mere hint, so one call serves both.
                collection.insert(collection.end(), std::move(value));
            } else if (index < collection.size()) {
                // A container without clear(), such as std::array, has a fixed size. With three
                // slots, five elements lose the last two, and two elements leave the third slot at
                // its zero value.
                collection[index++] = std::move(value);
            }
        }
    }
    return collection;
}

template <class T>
T ReadGeometry(const JsonObject& json) {
    const auto at = [&](std::size_t index) { return JsonConversions::ElementOf(json, index); };
    T value{};
    if constexpr (std::same_as<T, Rect>) {
        value.min = {at(0).FloatValue(), at(1).FloatValue()};
        // The array holds a corner and a size, not two corners: 10, 20, 30, 40 gives min (10, 20)
        // and max (40, 60). WriteElements writes the same layout.
        value.max = value.min + Vec2(at(2).FloatValue(), at(3).FloatValue());
    } else if constexpr (Rotation<T>) {
        // Assigning by name keeps the result independent of the order in which glm stores the
        // components. The tuple_cat turns the array into a tuple, which std::tie can be assigned
        // from.
        std::tie(value.x, value.y, value.z, value.w) = std::tuple_cat(JsonConversions::ToRotation(json));
    } else if constexpr (std::integral<typename T::value_type>) {
        for (int i = 0; i < T::length(); ++i) value[i] = at(i).IntValue();
    } else {
        for (int i = 0; i < T::length(); ++i) value[i] = at(i).FloatValue();
    }
    return value;
}

template <class T>
std::optional<T> Read(const JsonObject& json, [[maybe_unused]] const JsonContext& context) {
    // Null ends here for every type, so the conversions below see only real values, and ReadOrZero
    // yields 0, an empty text or an empty list.
    if (json.IsNull()) return std::nullopt;
    if constexpr (std::same_as<T, std::string>) {
        // The nodes of a tree that the reader owns are not const; none is read again.
        if (context.ownsTree && json.SharedStringValue())
            return std::move(const_cast<JsonObject&>(json)).TakeStringValue();
        return ReadPrimitive<T>(json);
    } else if constexpr (Primitive<T>) {
        return ReadPrimitive<T>(json);
    } else if constexpr (std::is_enum_v<T>) {
        return ReadEnum<T>(json, true);
    } else if constexpr (std::same_as<T, JsonObject>) {
        return json;
    } else if constexpr (std::same_as<T, const std::type_info*>) {
        const std::type_info* type = JsonTypes::Find(json.StringValue());
        return type ? std::optional(type) : std::nullopt;
    } else if constexpr (std::same_as<T, DateTime>) {
        return JsonConversions::ToDateTime(json, context.dateFormat);
    } else if constexpr (std::same_as<T, Color>) {
        return JsonConversions::ToColor(json);
    } else if constexpr (std::same_as<T, Version>) {
        return Version::Parse(json.StringValue()).value_or(Version());
    } else if constexpr (kIs<T, std::shared_ptr>) {
        auto shared = ReadShared<typename T::element_type>(json, context);
        return shared ? std::optional(std::move(shared)) : std::nullopt;
    } else if constexpr (kIs<T, std::optional>) {
        // An optional number is no reference that may be null, and the stored formats never had one.
        if constexpr (std::is_scalar_v<typename T::value_type>) return std::nullopt;
        T value = Read<typename T::value_type>(json, context);
        // T is itself an optional here, and std::in_place stores it whole as the inner level of
        // the result.
        return value ? std::optional<T>(std::in_place, std::move(value)) : std::nullopt;
    } else if constexpr (JsonSerializable<T>) {
        return ReadRecord<T>(json, context);
    } else if constexpr (Range<T> || Adapter<T> || Tuple<T>) {
        return ReadCollection<T>(json, context);
    } else if constexpr (Vector<T> || std::same_as<T, Rect>) {
        return ReadGeometry<T>(json);
    } else {
        return std::nullopt;
    }
}

// Filling a value that exists.

template <class T>
void Fill(const JsonObject& json, T& value, const JsonContext& context) {
    if constexpr (std::same_as<T, JsonObject>) {
        value = json;
    } else if constexpr (Primitive<T> || std::is_enum_v<T>) {
        std::optional<T> converted;
        if constexpr (Primitive<T>) converted = ReadPrimitive<T>(json);
        // Letter case counts when filling, while Read ignores it.
        if constexpr (std::is_enum_v<T>) converted = ReadEnum<T>(json, false);
        if (!converted) throw JsonError("\"" + json.StringValue() + "\" is no " + TypeName(typeid(T)));
        value = std::move(*converted);
    } else if constexpr (Nullable<T>) {
        // The held object is filled in place, so other owners of a shared_ptr see the change. Only
        // an empty one gets a newly read value.
        if (value) return Fill(json, *value, context);
        value = ReadOrZero<T>(json, context);
    } else if constexpr (JsonSerializable<T>) {
        JsonFields::Of(value).Fill(json, context);
    } else if constexpr (Map<T>) {
        if constexpr (std::same_as<KeyOf<T>, std::string>) {
            // A key that the map lacks is added by the subscript, and entries that the JSON lacks
            // stay as they are.
            for (const auto& [key, member] : json.DictValue()) Fill(member, value[key], context);
        }
    } else if constexpr (Range<T> && requires { value.data(); }) {
        const JsonArray& elements = json.ArrayValue();
        // The list grows but never shrinks. Three elements filled into a list of five change the
        // first three and keep the last two; four filled into a list of two make it four long. A
        // fixed array stays within its size through the min below.
        if constexpr (requires { value.resize(0); }) value.resize(std::max(value.size(), elements.size()));
        for (std::size_t i = 0; i < std::min(value.size(), elements.size()); ++i) Fill(elements[i], value[i], context);
    } else {
        // Sets, tuples, stacks and the like end here and are replaced as a whole, not merged.
        value = ReadOrZero<T>(json, context);
    }
}

// Writing.

template <class T>
void Write(JsonWriter& writer, const T& value, const JsonContext& context, bool isTopLevel = false);

template <class T>
void WriteElements(JsonWriter& writer, const T& value, const JsonContext& context) {
    const auto write = [&](const auto&... element) { (Write(writer, element, context), ...); };
    writer.Open('[');
    if constexpr (std::same_as<T, Rect>) {
        write(value.min.x, value.min.y, value.Width(), value.Height());
    } else if constexpr (Rotation<T>) {
        write(value.x, value.y, value.z, value.w);
    } else if constexpr (Vector<T>) {
        for (int i = 0; i < T::length(); ++i) write(value[i]);
    } else if constexpr (Tuple<T>) {
        std::apply(write, value);
    } else if constexpr (requires { value.top(); }) {
        // A stack shows only its top, so a copy is emptied and the caller's value stays intact.
        // Pushed as 1, 2, 3, it is written as 3, 2, 1.
        for (T rest = value; !rest.empty(); rest.pop()) write(rest.top());
    } else if constexpr (Adapter<T>) {
        for (T rest = value; !rest.empty(); rest.pop()) write(rest.front());
    } else {
        // The cast yields the declared element type even where the iterator returns a proxy, as it
        // may for std::vector<bool>; Write would otherwise be chosen for the proxy's type.
        for (const auto& element : value) write(static_cast<const typename T::value_type&>(element));
    }
    writer.Close(']');
}

template <class T>
void WriteMembers(JsonWriter& writer, const T& map, const JsonContext& context) {
    // Refused before the brace is opened, and even for an empty map.
    if constexpr (!Text<KeyOf<T>>) RefuseKeyType();
    writer.Open('{');
    for (const auto& [key, member] : map) {
        if constexpr (Text<KeyOf<T>>) writer.Key(key);
        Write(writer, member, context);
    }
    writer.Close('}');
}

template <class T>
void Write(JsonWriter& writer, const T& value, const JsonContext& context, [[maybe_unused]] bool isTopLevel) {
    if constexpr (std::is_null_pointer_v<T>) {
        writer.Word("null");
    } else if constexpr (Text<T> || std::floating_point<T> || std::same_as<T, Color>) {
        writer.Write(value);
    } else if constexpr (std::same_as<T, char>) {
        // A char is also integral, so this branch must come before the next one, or the character
        // would be written through ToText as an integer.
        writer.Write(std::string_view(&value, 1));
    } else if constexpr (std::integral<T>) {
        writer.Word(ToText(value));
    } else if constexpr (std::is_enum_v<T>) {
        // Enumerators are written as numbers, not names. An enum over std::uint8_t compiles but
        // throws here.
        if (sizeof(T) != sizeof(std::int32_t)) throw JsonError(TypeName(typeid(T)) + " is not 32 bits wide");
        writer.Word(ToText(static_cast<std::int32_t>(value)));
    } else if constexpr (std::same_as<T, DateTime>) {
        writer.Write(value, context.dateFormat);
    } else if constexpr (std::same_as<T, JsonObject>) {
        writer.WriteValue(value);
    } else if constexpr (Nullable<T>) {
        value ? Write(writer, *value, context, isTopLevel) : writer.Word("null");
    } else if constexpr (JsonSerializable<T>) {
        // For a polymorphic record typeid(value) is the actual type. A derived record held by a
        // shared_ptr to its base is therefore tagged inside a list or field, but not at the top
        // level, since the Nullable branch passes isTopLevel on.
        JsonFields::Of(value).Write(writer, typeid(value), !isTopLevel && typeid(value) != typeid(T), context);
    } else if constexpr (Map<T>) {
        WriteMembers(writer, value, context);
    } else if constexpr (Range<T> || Adapter<T> || Tuple<T> || Vector<T> || std::same_as<T, Rect>) {
        WriteElements(writer, value, context);
    } else if constexpr (std::same_as<T, const std::type_info*>) {
        value ? writer.Write(TypeName(*value)) : writer.Word("null");
    } else if constexpr (requires { value.ToText(); }) {
        writer.Write(value.ToText());
    } else {
        writer.Write(TypeName(typeid(value)));
    }
}

template <class T>
const void* TargetOf(const T& value) {
    // Gives the address of the held object, so that JsonIgnoreIfDefaultValue can match either null
    // or one particular shared object.
    if constexpr (Nullable<T>) return value ? &*value : nullptr;
    if constexpr (std::same_as<T, JsonObject>) return value.IsNull() ? nullptr : &value;
    return &value;
}

}  // namespace Kleb::Brenic::JsonMapper

template <class T>
const Kleb::Brenic::JsonCodec& Kleb::Brenic::JsonCodecOf() {
    using namespace JsonMapper;
    // One table exists per type and lasts for the whole program, as each Field keeps a pointer to
    // it. The casts are valid only for a pointer to exactly T, which JsonFields ensures by taking
    // the address and the codec from the same argument. The final flag leaves out std::string,
    // unlike the Primitive concept, so JsonQuotes has no effect on a text.
    static constexpr JsonCodec kCodec = {
        [](const JsonObject& json, void* value, const JsonContext& c) {
            *static_cast<T*>(value) = ReadOrZero<T>(json, c);
        },
        [](const JsonObject& json, void* value, const JsonContext& c) { Fill(json, *static_cast<T*>(value), c); },
        [](JsonWriter& writer, const void* value, const JsonContext& c) {
            Write(writer, *static_cast<const T*>(value), c);
        },
        [](const void* value) { return TargetOf(*static_cast<const T*>(value)); },
        std::is_arithmetic_v<T>,
    };
    return kCodec;
}
