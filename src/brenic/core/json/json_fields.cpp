/*
 * Carries out the reading, filling and writing of one record by walking its table of fields. Each
 * field pairs an address inside the live record with a codec that does the conversion, and for a
 * nested record the codec leads back here with that record's own table. The table holds bare
 * pointers, so the record must outlive it.
 */
#include "brenic/core/json/json_fields.h"

#include <set>

#include "brenic/core/json/brenic_json.h"

namespace Kleb::Brenic {
namespace {

bool IsSelected(const JsonFields::Field& field, const JsonContext& context) {
    return (context.selection & field.scope) && (context.selection & field.access);
}

// The test compares addresses, not contents. With the null default an empty optional is left out,
// whereas an int of 0 is still written, because its target is its own address.
bool IsLeftOut(const JsonFields::Field& field) {
    return field.ignored || (field.ignoredIfDefault && field.codec->target(field.value) == field.defaultValue);
}

}  // namespace

JsonFields::Field& JsonFields::Add(std::string_view name, void* value, const JsonCodec& codec) {
    return _fields.emplace_back(Field{name, value, &codec});
}

void JsonFields::Read(const JsonObject& json, const JsonContext& context) const {
    const JsonMap& members = json.DictValue();
    std::size_t matched = 0;
    for (const Field& field : _fields) {
        if (matched == members.size()) return;
        if (field.ignored || !IsSelected(field, context)) continue;
        const JsonObject* member = members.Find(field.name);
        if (!member && !field.alias.empty()) member = members.Find(field.alias);
        if (!member) continue;
        // This new context leaves ownsTree false, so texts are copied: a record with a custom
        // construction is read from the same members twice.
        field.codec->read(*member, field.value, {context.selection, field.dateFormat});
        ++matched;
    }
}

void JsonFields::Fill(const JsonObject& json, const JsonContext& context) const {
    for (const Field& field : _fields) {
        const JsonObject* member = json.DictValue().Find(field.name);
        if (member && IsSelected(field, context)) field.codec->fill(*member, field.value, context);
    }
}

void JsonFields::Write(JsonWriter& writer, const std::type_info& type, bool tagged, const JsonContext& context) const {
    std::set<std::string_view> usedNames;
    writer.Open('{');
    if (tagged) {
        usedNames.insert(BrenicJson::TYPE_FIELD_NAME);
        writer.Key(BrenicJson::TYPE_FIELD_NAME);
        JsonMapper::Write(writer, BrenicJson::TypeData{TypeName(type)}, {});
    }
    for (const Field& field : _fields) {
        if (IsLeftOut(field) || !IsSelected(field, context)) continue;
        const std::string_view name = field.alias.empty() ? field.name : field.alias;
        // A tagged record has the tag's name in the set already, so none of its fields may use it.
        if (!usedNames.insert(name).second) {
            throw JsonError(Format("Field name already in use: {}/{}", TypeName(type), name));
        }
        writer.Key(name);
        if (field.quoted && field.codec->isPrimitive) writer.QuoteNext();
        field.codec->write(writer, field.value, {context.selection, field.dateFormat});
    }
    writer.Close('}');
}

}  // namespace Kleb::Brenic
