/*
 * Converts one stored JSON value to the kind the caller asks for. Numbers go through DoubleValue,
 * except that a stored integer is read directly, and text goes through JsonWriter when no string
 * is held. Arrays and maps are handed out by reference to shared storage, or to a static empty one
 * for other kinds.
 */
#include "brenic/core/json/json_object.h"

#include "brenic/core/json/json_conversions.h"
#include "brenic/core/json/json_writer.h"

namespace Kleb::Brenic {

// Made without const, so that the last holder of a map may take it.
JsonObject::JsonObject(JsonArray value) : _raw(std::make_shared<JsonArray>(std::move(value))) {}

JsonObject::JsonObject(JsonMap value) : _raw(std::make_shared<JsonMap>(std::move(value))) {}

// A string is matched by its exact spelling and not parsed, so "1.0" is false although the number
// 1.0 is true.
bool JsonObject::BoolValue() const {
    if (const SharedText* text = SharedStringValue()) return *text == "true" || *text == "on" || *text == "1";
    return DoubleValue() == 1;
}

int JsonObject::IntValue() const {
    return GetKind() == Kind::Integer ? static_cast<int>(LongValue()) : ToInt(DoubleValue());
}

std::int64_t JsonObject::LongValue() const {
    // An integer skips the double, which would round it above 2^53: 9007199254740993 would come
    // back as 9007199254740992.
    return GetKind() == Kind::Integer ? std::get<std::int64_t>(_raw) : ToLong(DoubleValue());
}

double JsonObject::DoubleValue() const {
    switch (GetKind()) {
        case Kind::Boolean:
            return std::get<bool>(_raw);
        case Kind::Integer:
            return static_cast<double>(std::get<std::int64_t>(_raw));
        case Kind::Number:
            return std::get<double>(_raw);
        case Kind::String:
            return ParseNumberText(std::get<SharedText>(_raw).Get()).value_or(0);
        default:
            return 0;
    }
}

std::string JsonObject::StringValue() const {
    if (IsNull()) return "";
    if (const SharedText* text = SharedStringValue()) return text->Get();
    JsonWriter writer;
    writer.WriteValue(*this);
    return writer.Take();
}

std::string JsonObject::TakeStringValue() && {
    auto* text = std::get_if<SharedText>(&_raw);
    return text ? std::move(*text).Take() : StringValue();
}

const JsonArray& JsonObject::ArrayValue() const& {
    static const JsonArray kEmpty;
    return GetKind() == Kind::Array ? *std::get<std::shared_ptr<const JsonArray>>(_raw) : kEmpty;
}

const JsonMap& JsonObject::DictValue() const& {
    static const JsonMap kEmpty;
    return GetKind() == Kind::Object ? *std::get<std::shared_ptr<const JsonMap>>(_raw) : kEmpty;
}

JsonMap JsonObject::TakeDictValue() && {
    auto* shared = std::get_if<std::shared_ptr<const JsonMap>>(&_raw);
    // Another holder still reads a shared map, so it is copied; only a sole holder may be emptied.
    if (!shared || shared->use_count() > 1) return DictValue();
    JsonMap map = std::move(const_cast<JsonMap&>(**shared));
    // Leaves null here rather than an object whose map has been moved from.
    _raw = {};
    return map;
}

JsonObject JsonObject::Member(std::string_view name) const {
    const JsonObject* member = DictValue().Find(name);
    return member ? *member : JsonObject();
}

}  // namespace Kleb::Brenic
