#include "tavix/servicelocator/recipes/service_initializer.h"

namespace Kleb::Tavix::ServiceLocator {
namespace {

/// Stands in the table under a type that a service is bound to, and answers for that service's own recipe.
class TargetTypeServiceInitializer final : public ServiceInitializer {
public:
    using ServiceInitializer::ServiceInitializer;

    bool IsInitialized() const override { return Main().IsInitialized(); }
    // Asks the main recipe because this one's isLazy was copied when the target was added: in
    // To<R>().NonLazy() only the main recipe changes.
    bool IsLazy() const override { return Main().IsLazy(); }

private:
    Service CreateInstance() override { return Main().Initialize(); }
    ServiceInitializer& Main() const { return *registration.initializersRef->pending.at(registration.serviceType); }
};

}  // namespace

void RecipeTable::Add(TypeKey key, ServiceInitializer& recipe) {
    if (pending.contains(key)) throw DuplicateKeyError(key);
    pending[key] = &recipe;
}

Service ServiceInitializer::Initialize() {
    // If this throws, the recipe stays marked as not created.
    Service service = CreateInstance();
    _isCreated = true;
    return service;
}

void ServiceInitializer::AddTarget(TypeKey target, Upcast upcast) {
    if (registration.registerTargets->contains(target)) {
        throw std::logic_error("Type " + target.FullName() + " already registered");
    }
    if (!upcast) throw std::logic_error("Register type must be assignable from service type");
    RecipeTable& table = *registration.initializersRef;
    if (target != registration.serviceType) table.Add(target, table.Make<TargetTypeServiceInitializer>(registration));
    (*registration.registerTargets)[target] = upcast;
}

}  // namespace Kleb::Tavix::ServiceLocator
