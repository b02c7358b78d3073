#include "tavix/servicelocator/service_locator.h"

#include <algorithm>

#include "tavix/servicelocator/context.h"

namespace Kleb::Tavix::ServiceLocator {

void ServiceLocator::RequireRegistrable(TypeKey key, bool isSubcontext) const {
    if (isSubcontext) throw WrongRegistrationMethodException();
    if (_services.contains(key)) throw AlreadyRegisteredException(key);
}

void ServiceLocator::LateRegister(Service service, bool isSubcontext) {
    RequireRegistrable(service.instance.runTimeType, isSubcontext);
    service.address = const_cast<void*>(service.instance.identity);
    AddService(service.instance.runTimeType, service);
    Welcome(service);
}

void ServiceLocator::Initialize() {
    if (std::exchange(_isInitialized, true)) return;
    auto& pending = _serviceInitializers.pending;
    for (const auto& entry : OrderedMap(pending)) {
        const TypeKey key = entry.first;
        if (!pending.contains(key) || pending.at(key)->IsLazy()) continue;
        if (pending.at(key)->IsInitialized()) {
            pending.erase(key);
        } else {
            InitializeService(key, *pending.at(key));
        }
    }
}

void ServiceLocator::InitializeService(TypeKey key, ServiceInitializer& initializer) {
    const Service service = initializer.Initialize();
    const auto& targets = *initializer.registration.registerTargets;
    if (targets.empty()) AddService(key, service);
    for (const auto& [target, upcast] : targets)
        AddService(target, {service.instance, upcast(service.address), service.owned});
    // A service that is bound only to other types must not be created again under its own.
    _serviceInitializers.pending.erase(initializer.registration.serviceType);
    Welcome(service);
}

void ServiceLocator::AddService(TypeKey type, const Service& service) {
    if (_services.contains(type)) throw DuplicateKeyError(type);
    _services[type] = service;
    _serviceInitializers.pending.erase(type);
}

// The service is stored before it is injected, which is what lets services depend on each other.
void ServiceLocator::Welcome(const Service& service) {
    _serviceInstances.push_back(service);
    _ownerContext.FulfillDependencies(service.instance);
    _ownerContext.CheckRefresh(service.instance);
}

void* ServiceLocator::Resolve(TypeKey type) {
    if (!_services.contains(type) && _serviceInitializers.pending.contains(type)) {
        InitializeService(type, *_serviceInitializers.pending.at(type));
    }
    if (const Service* service = _services.Find(type)) return service->instance.isAlive() ? service->address : nullptr;
    const Ref<ServiceLocator>* child = _adoptedServices.Find(type);
    return child && *child ? (*child)->Resolve(type) : nullptr;
}

void ServiceLocator::AdoptServices(ServiceLocator& child, const std::vector<TypeKey>& exposedTypes) {
    for (const TypeKey type : exposedTypes) {
        if (_adoptedServices.contains(type)) throw AlreadyAdoptedException(type);
        if (_services.contains(type) || _serviceInitializers.pending.contains(type))
            throw AlreadyRegisteredException(type);
        _adoptedServices[type] = &child;
    }
}

void ServiceLocator::ResetServices() {
    std::exception_ptr firstError;
    for (const auto& [type, service] : OrderedMap(_services)) {
        try {
            if (service.instance.dismissible && service.instance.isAlive()) service.instance.dismissible->Dismiss();
        } catch (...) {
            if (!firstError) firstError = std::current_exception();
        }
    }
    _serviceInitializers.pending.clear();
    _services.clear();
    _dismissed = std::exchange(_serviceInstances, {});
    if (firstError) std::rethrow_exception(firstError);
}

bool ServiceLocator::ContainsServiceInstance(const void* identity) const {
    return std::ranges::any_of(_serviceInstances, [identity](const Service& service) {
        return service.instance.identity == identity && service.instance.isAlive();
    });
}

}  // namespace Kleb::Tavix::ServiceLocator
