/*
 * Builds the messages of the container's errors. Types arrive as TypeKey, into which a typeid
 * converts implicitly, and FullName turns them into text; the finished string goes to the standard
 * base class, which keeps its own copy. The exceptions do not store the TypeKey or name they were
 * given, so a handler has only the C++ type and what() to go by.
 */
#include "tavix/servicelocator/exceptions.h"

#include "engine/core/format.h"
#include "engine/core/type_name.h"

namespace Kleb::Tavix::ServiceLocator {
namespace {

// Gives a general wording to errors that carry no details. The name comes from the typeid that the
// constructor passes, not from the object, so a class derived from such an exception would still
// report its base.
std::string DefaultText(TypeKey exception) {
    return Format("Exception of type '{}' was thrown.", exception.FullName());
}

}  // namespace

// _type is never null: the constructor takes a reference, with typeid(void) as its default, and
// type_info objects live until the program ends.
std::string TypeKey::FullName() const { return TypeName(*_type); }

AlreadyAdoptedException::AlreadyAdoptedException(TypeKey type)
    : logic_error(Format("Service of {} is already adopted.", type.FullName())) {}

AlreadyInitializedException::AlreadyInitializedException()
    : logic_error("Cannot register service after context initialization.") {}

AlreadyRegisteredException::AlreadyRegisteredException(TypeKey type)
    : logic_error(Format("Service of {} is already registered.", type.FullName())) {}

ComponentNotFoundInPrefabException::ComponentNotFoundInPrefabException(const std::string& prefabName, TypeKey type)
    : logic_error(Format("Prefab {} does not contain component {}.", prefabName, type.FullName())) {}

EventNotFoundException::EventNotFoundException(TypeKey type)
    : logic_error(Format("Event of {} can not be found in any context.", type.FullName())) {}

// Thrown where a sub-context's recipe was left incomplete; callers and logs know it by this wording.
IncompleteInitializationException::IncompleteInitializationException()
    : logic_error("The method or operation is not implemented.") {}

InitializationNotDefinedException::InitializationNotDefinedException()
    : logic_error("Initialization method is not defined.") {}

ObjectNotPrefabException::ObjectNotPrefabException()
    : logic_error("SceneContextCreator can only be used with prefabs") {}

PoolNotFoundException::PoolNotFoundException() : logic_error(DefaultText(typeid(PoolNotFoundException))) {}

ServiceInstanceNotFoundException::ServiceInstanceNotFoundException(TypeKey type)
    : logic_error(Format("Service instance of {} can not be found in any of the active contexts.", type.FullName())) {}

// The type to store under comes first, the service's own type second. Both are TypeKeys, so
// swapped arguments would compile and give a misleading message.
ServiceNotAssignableException::ServiceNotAssignableException(TypeKey registerType, TypeKey serviceType)
    : logic_error(Format("Register type {} must be assignable from service type {}.", registerType.FullName(),
                         serviceType.FullName())) {}

ServiceNotFoundException::ServiceNotFoundException(TypeKey type)
    : logic_error(Format("Service of {} can not be found in any context.", type.FullName())) {}

StreamNotFoundException::StreamNotFoundException() : logic_error(DefaultText(typeid(StreamNotFoundException))) {}

SubcontextMisplacementException::SubcontextMisplacementException(const std::string& name)
    : logic_error(name + "subcontext of the project context must be placed at root or as a child of project context.") {
}

TimerNotFoundException::TimerNotFoundException() : logic_error(DefaultText(typeid(TimerNotFoundException))) {}

WrongRegistrationMethodException::WrongRegistrationMethodException()
    : logic_error(
          "Subcontexts cannot register the context with Register method, RegisterContext method should be used "
          "instead.") {}

// Returns the error instead of throwing it, so the caller writes the throw, as RecipeTable::Add
// does. std::invalid_argument derives from std::logic_error, so a handler for logic_error catches
// this too.
std::invalid_argument DuplicateKeyError(TypeKey key) {
    return std::invalid_argument("An item with the same key has already been added. Key: " + key.FullName());
}

}  // namespace Kleb::Tavix::ServiceLocator
