#include "tavix/admin/admin_registries.h"

#include "tavix/admin/pinned_admin_values.h"
#include "tavix/brenic/super_user.h"
#include "tavix/servicelocator/context.h"

namespace Kleb::Tavix::Admin {
namespace {

struct Registries {
    OrderedMap<AdminValueRegistry::Member, AdminValueData> values;
    OrderedMap<std::string, AdminMethodData> methods;
    bool _isAdminListenerAdded = false;
};

Registries& State() { return Static<Registries>(); }

const std::string& PathOf(const AdminValueData& data) { return data.Path; }
const std::string& PathOf(const AdminMethodData& data) { return data.MethodInfo->Path; }

/// Removes the entries of a context, and those of dead objects, with their pins.
template <class Key, class Data>
OrderedMap<Key, Data>& Prune(OrderedMap<Key, Data>& entries, const Context* context = nullptr) {
    std::vector<std::pair<Key, std::string>> leaving;
    for (const auto& [key, data] : entries) {
        if (data.Context == context || !data.Instance.isAlive()) leaving.emplace_back(key, PathOf(data));
    }
    for (const auto& [key, path] : leaving) {
        entries.erase(key);
        PinnedAdminValues::RemovePinnedField(path);
    }
    return entries;
}

bool MayRecord() {
    if (Brenic::SuperUser::IsActive()) return true;
    TavixAdminLateRegistry::AddAdminListener();
    return false;
}

}  // namespace

void AdminValueRegistry::RegisterMember(Member member, AdminTarget object, const Context* context) {
    if (MayRecord()) State().values[member] = {member->Path, member->Choices, std::move(object), context};
}

void AdminValueRegistry::RemoveByContext(const Context* context) { Prune(State().values, context); }

const OrderedMap<AdminValueRegistry::Member, AdminValueData>& AdminValueRegistry::MemberData() {
    return Prune(State().values);
}

AdminValueRegistry::Member AdminValueRegistry::GetMemberByPath(std::string_view path) {
    for (const auto& [member, data] : MemberData()) {
        if (data.Path == path) return member;
    }
    return nullptr;
}

std::optional<std::string> AdminValueRegistry::GetInstance(Member member) {
    const AdminValueData* data = TryGetMember(member);
    return data ? std::optional(member->get(data->Instance.object)) : std::nullopt;
}

std::optional<std::vector<std::string>> AdminValueRegistry::GetChoices(Member member) {
    const AdminValueData* data = TryGetMember(member);
    return data ? data->Choices : std::nullopt;
}

bool AdminValueRegistry::TrySetValue(Member member, const std::string& newValue) {
    const AdminValueData* data = TryGetMember(member);
    if (!data) return false;
    member->set(data->Instance.object, newValue);
    return true;
}

void AdminMethodRegistry::RegisterMethod(AdminTarget instance, const AdminMethodAttribute* method,
                                         const Context* context) {
    if (MayRecord()) State().methods[method->Path] = {std::move(instance), method, method->Arguments, context};
}

void AdminMethodRegistry::RemoveByContext(const Context* context) { Prune(State().methods, context); }

const OrderedMap<std::string, AdminMethodData>& AdminMethodRegistry::MethodData() { return Prune(State().methods); }

std::optional<std::string> AdminMethodRegistry::CallMethod(std::string_view path) {
    const AdminMethodData* data = TryGetMethod(path);
    return data ? data->MethodInfo->call(data->Instance.object) : std::nullopt;
}

std::optional<OrderedMap<std::string, std::string>> AdminMethodRegistry::GetCurrentArguments(std::string_view path) {
    const AdminMethodData* data = TryGetMethod(path);
    if (!data) return std::nullopt;
    OrderedMap<std::string, std::string> arguments;
    for (std::size_t i = 0; i < data->Arguments.size(); ++i)
        arguments[data->MethodInfo->parameterNames[i]] = data->Arguments[i];
    return arguments;
}

void TavixAdminLateRegistry::AddAdminListener() {
    if (std::exchange(State()._isAdminListenerAdded, true)) return;
    Brenic::SuperUser::AddAdminActivatedListener(&AdjustAllAdminAttributes);
}

void TavixAdminLateRegistry::AdjustAllAdminAttributes() { Context::AdjustAllAdminAttributes(); }

}  // namespace Kleb::Tavix::Admin
