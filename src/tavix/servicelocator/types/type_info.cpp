#include "tavix/servicelocator/types/type_info.h"

#include <algorithm>
#include <deque>

namespace Kleb::Tavix::ServiceLocator {
namespace {

// Descriptions are facts about the program, so unlike state they outlive the application.
std::deque<TypeInfo>& Published() {
    static std::deque<TypeInfo> published;
    return published;
}

template <class Member>
std::vector<Bound<Member>> Scan(const TypeInfo& type, void* object, std::vector<Member> TypeInfo::* members) {
    std::vector<Bound<Member>> found;
    for (const Member& member : type.*members) found.push_back({&member, object});
    for (const TypeInfo::Base& base : type.bases) {
        const auto inherited = Scan(*base.type, base.upcast(object), members);
        found.insert(found.end(), inherited.begin(), inherited.end());
    }
    return found;
}

void AppendFields(const TypeInfo& type, std::vector<const TypeInfo::ResolvingField*>& fields) {
    for (const TypeInfo::ResolvingField& field : type.resolvingFields) fields.push_back(&field);
    for (const TypeInfo::Base& base : type.bases) AppendFields(*base.type, fields);
}

}  // namespace

const TypeInfo& TypeInfo::Publish(TypeInfo info) { return Published().emplace_back(std::move(info)); }

const TypeInfo* TypeInfo::Find(TypeKey key) {
    const auto found = std::ranges::find(Published(), key, &TypeInfo::key);
    return found != Published().end() ? &*found : nullptr;
}

namespace TypeInfoExtensions {

std::vector<Bound<TypeInfo::ResolvingField>> GetResolvingFields(const TypeInfo& type, void* object) {
    return Scan(type, object, &TypeInfo::resolvingFields);
}

std::vector<Bound<AdminValueAttribute>> GetAdminValueMembers(const TypeInfo& type, void* object) {
    return Scan(type, object, &TypeInfo::adminValues);
}

std::vector<Bound<AdminMethodAttribute>> GetAdminMethods(const TypeInfo& type, void* object) {
    return Scan(type, object, &TypeInfo::adminMethods);
}

std::vector<TypeKey> GetMarkerInterfaces(const TypeInfo& type, TypeKey rootInterface) {
    std::vector<TypeKey> markers;
    if (type.markerOf == rootInterface && type.key != rootInterface) markers.push_back(type.key);
    for (const TypeInfo::Base& base : type.bases) {
        for (const TypeKey marker : GetMarkerInterfaces(*base.type, rootInterface)) {
            if (std::ranges::count(markers, marker) == 0) markers.push_back(marker);
        }
    }
    return markers;
}

}  // namespace TypeInfoExtensions

std::vector<const TypeInfo::ResolvingField*> FieldInfoExtensions::GetFieldInfos(const TypeInfo& type) {
    std::vector<const TypeInfo::ResolvingField*> fields;
    AppendFields(type, fields);
    if (!type.bases.empty()) AppendFields(*type.bases.front().type, fields);
    return fields;
}
}  // namespace Kleb::Tavix::ServiceLocator
