#pragma once

#include <stdexcept>
#include <string>
#include <typeindex>

#include "tavix/tavix.h"

// The ways in which the container can be misused. Nothing inside it catches these.
namespace Kleb::Tavix::ServiceLocator {

/// A type, as a key and for messages.
class TypeKey {
public:
    TypeKey(const std::type_info& type = typeid(void)) : _type(&type) {}

    /// "Kleb.Tavix.Example.ExampleClass".
    std::string FullName() const;
    bool operator==(const TypeKey& other) const { return *_type == *other._type; }

private:
    const std::type_info* _type;
};

struct AlreadyAdoptedException : std::logic_error {
    explicit AlreadyAdoptedException(TypeKey type);
};
struct AlreadyInitializedException : std::logic_error {
    AlreadyInitializedException();
};
struct AlreadyRegisteredException : std::logic_error {
    explicit AlreadyRegisteredException(TypeKey type);
};
struct ComponentNotFoundInPrefabException : std::logic_error {
    ComponentNotFoundInPrefabException(const std::string& prefabName, TypeKey type);
};
struct EventNotFoundException : std::logic_error {
    explicit EventNotFoundException(TypeKey type);
};
/// A sub-context recipe that was left incomplete; the message keeps the framework's long-standing wording.
struct IncompleteInitializationException : std::logic_error {
    IncompleteInitializationException();
};
struct InitializationNotDefinedException : std::logic_error {
    InitializationNotDefinedException();
};
struct ObjectNotPrefabException : std::logic_error {
    ObjectNotPrefabException();
};
struct PoolNotFoundException : std::logic_error {
    PoolNotFoundException();
};
struct ServiceInstanceNotFoundException : std::logic_error {
    explicit ServiceInstanceNotFoundException(TypeKey type);
};
struct ServiceNotAssignableException : std::logic_error {
    ServiceNotAssignableException(TypeKey registerType, TypeKey serviceType);
};
struct ServiceNotFoundException : std::logic_error {
    explicit ServiceNotFoundException(TypeKey type);
};
struct StreamNotFoundException : std::logic_error {
    StreamNotFoundException();
};
struct SubcontextMisplacementException : std::logic_error {
    explicit SubcontextMisplacementException(const std::string& name);
};
struct TimerNotFoundException : std::logic_error {
    TimerNotFoundException();
};
struct WrongRegistrationMethodException : std::logic_error {
    WrongRegistrationMethodException();
};

/// What a table throws when it is given a key that it already has.
std::invalid_argument DuplicateKeyError(TypeKey key);

}  // namespace Kleb::Tavix::ServiceLocator
