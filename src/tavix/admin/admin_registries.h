#pragma once

#include "engine/core/ordered_map.h"
#include "engine/core/ref.h"
#include "tavix/servicelocator/types/type_info.h"

/// The values and methods that injected objects offer to the admin panel. Nothing is recorded while admin mode is off,
/// and an entry whose object is gone counts as unregistered.
namespace Kleb::Tavix::Admin {

using ServiceLocator::AdminMethodAttribute;
using ServiceLocator::AdminPinPosition;
using ServiceLocator::AdminValueAttribute;
using ServiceLocator::Context;

/// The object that a member belongs to.
struct AdminTarget {
    void* object = nullptr;
    std::function<bool()> isAlive;
};

struct AdminValueData {
    std::string Path;
    std::optional<std::vector<std::string>> Choices;
    AdminTarget Instance;
    const Admin::Context* Context = nullptr;
};

struct AdminMethodData {
    AdminTarget Instance;
    const AdminMethodAttribute* MethodInfo = nullptr;
    std::vector<std::string> Arguments;
    const Admin::Context* Context = nullptr;
};

/// Keyed by member, so of two objects of one class the later one is edited.
class AdminValueRegistry {
public:
    using Member = const AdminValueAttribute*;

    static void RegisterMember(Member member, AdminTarget object, const Context* context);
    static void RemoveByContext(const Context* context);

    static const OrderedMap<Member, AdminValueData>& MemberData();
    static const AdminValueData* TryGetMember(Member member) { return MemberData().Find(member); }
    static Member GetMemberByPath(std::string_view path);
    /// The member's current value.
    static std::optional<std::string> GetInstance(Member member);
    static std::optional<std::vector<std::string>> GetChoices(Member member);
    /// False for an unregistered member. Throws when the text is no value of the member's type.
    static bool TrySetValue(Member member, const std::string& newValue);
};

/// Keyed by path.
class AdminMethodRegistry {
public:
    static void RegisterMethod(AdminTarget instance, const AdminMethodAttribute* method, const Context* context);
    static void RemoveByContext(const Context* context);

    static const OrderedMap<std::string, AdminMethodData>& MethodData();
    static const AdminMethodData* TryGetMethod(std::string_view path) { return MethodData().Find(path); }
    static std::optional<std::string> CallMethod(std::string_view path);
    /// By parameter name.
    static std::optional<OrderedMap<std::string, std::string>> GetCurrentArguments(std::string_view path);
};

/// Has the components of all contexts registered again when admin mode is switched on.
class TavixAdminLateRegistry {
public:
    static void AddAdminListener();
    static void AdjustAllAdminAttributes();
};

}  // namespace Kleb::Tavix::Admin
