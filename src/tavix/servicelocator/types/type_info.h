#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tavix/servicelocator/exceptions.h"

namespace Kleb::Tavix::ServiceLocator {

class Context;

enum class AdminPinPosition { Left = 0, Middle = 1, Right = 2, None = 3 };

/// A field or property that the admin panel may edit. Values travel as invariant text.
struct AdminValueAttribute {
    enum class Kind { Text, Integer, Bool, Enumeration };

    /// "Group/Name".
    std::string Path;
    std::optional<std::vector<std::string>> Choices;
    AdminPinPosition Position = AdminPinPosition::None;
    Kind kind = Kind::Text;
    /// Ordered by their values as unsigned numbers.
    std::vector<std::string> enumerationNames;
    std::function<std::string(void* object)> get;
    /// Throws std::invalid_argument for a text that is no value of the member's type.
    std::function<void(void* object, const std::string& text)> set;
};

/// A method, with its arguments, that the admin panel offers as a button.
struct AdminMethodAttribute {
    std::string Path;
    std::vector<std::string> Arguments;
    std::vector<std::string> parameterNames;
    /// Gives the method's result as text, if it has one that can be written.
    std::function<std::optional<std::string>(void* object)> call;
};

/// What a class has told the framework about itself; see Descriptor. Only lists the members that it declares itself.
struct TypeInfo {
    struct Base {
        const TypeInfo* type;
        void* (*upcast)(void* derived);
    };
    struct ResolvingField {
        TypeKey serviceType;
        std::function<void(void* object, Context& context)> inject;
    };

    TypeKey key;
    std::vector<Base> bases;
    std::vector<ResolvingField> resolvingFields;
    std::vector<AdminValueAttribute> adminValues;
    std::vector<AdminMethodAttribute> adminMethods;
    /// For an interface that groups payloads, the root interface of their kind: IEvent, IStream or ITimer.
    std::optional<TypeKey> markerOf;

    /// Makes a description known, so that it can be found by an object's run-time type.
    static const TypeInfo& Publish(TypeInfo info);
    static const TypeInfo* Find(TypeKey key);
};

/// A member, with the part of an object that it belongs to.
template <class Member>
struct Bound {
    const Member* member;
    void* object;
};

/// The scans over a class and its bases: the class's own members first, each in the order in which they were described.
namespace TypeInfoExtensions {

std::vector<Bound<TypeInfo::ResolvingField>> GetResolvingFields(const TypeInfo& type, void* object);
std::vector<Bound<AdminValueAttribute>> GetAdminValueMembers(const TypeInfo& type, void* object);
std::vector<Bound<AdminMethodAttribute>> GetAdminMethods(const TypeInfo& type, void* object);
std::vector<TypeKey> GetMarkerInterfaces(const TypeInfo& type, TypeKey rootInterface);

}  // namespace TypeInfoExtensions

namespace FieldInfoExtensions {

/// The described fields of a class, inherited ones included, and then once more those of its direct base.
std::vector<const TypeInfo::ResolvingField*> GetFieldInfos(const TypeInfo& type);

}  // namespace FieldInfoExtensions
}  // namespace Kleb::Tavix::ServiceLocator
