#pragma once

#include "tavix/servicelocator/recipes/service_initializer.h"

namespace Kleb::Tavix::ServiceLocator {

/// The services of one context: those created, the recipes of the rest, and those borrowed from sub-contexts.
/// It owns the services that do not belong to the scene. Keys are exact types.
class ServiceLocator : public Tracked {
public:
    explicit ServiceLocator(Context& owner) : _ownerContext(owner) {}

    /// Makes the recipe for a service T, from `args` after the registration.
    template <class T, class Recipe, class... Args>
    Recipe& Register(Args&&... args) {
        if (_isInitialized) throw AlreadyInitializedException();
        RequireRegistrable(typeid(T), IsSubcontext<T>());
        auto& recipe = _serviceInitializers.Make<Recipe>(
            ServiceInitializer::Registration{&_serviceInitializers, typeid(T)}, std::forward<Args>(args)...);
        _serviceInitializers.Add(typeid(T), recipe);
        return recipe;
    }

    /// Stores an object under its run-time type and injects it, at any time.
    void LateRegister(Service service, bool isSubcontext);

    /// Creates the non-lazy services, once. Ordinary registration is refused from then on.
    void Initialize();
    /// Null when neither this locator nor one that it has adopted from has the type.
    void* Resolve(TypeKey type);
    void AdoptServices(ServiceLocator& child, const std::vector<TypeKey>& exposedTypes);
    /// Dismisses and forgets all services. If some throw, the first error is passed on at the end.
    void ResetServices();
    bool ContainsServiceInstance(const void* identity) const;

    template <class T>
    static constexpr bool IsSubcontext() {
        return std::is_base_of_v<Context, T> && !std::is_same_v<Context, T>;
    }

private:
    void RequireRegistrable(TypeKey key, bool isSubcontext) const;
    void InitializeService(TypeKey key, ServiceInitializer& initializer);
    void AddService(TypeKey type, const Service& service);
    void Welcome(const Service& service);

    OrderedMap<TypeKey, Service> _services;
    std::vector<Service> _serviceInstances;
    RecipeTable _serviceInitializers;
    OrderedMap<TypeKey, Ref<ServiceLocator>> _adoptedServices;
    Context& _ownerContext;
    bool _isInitialized = false;
    /// Dismissed services stay in memory as long as the context, since its other components may still call them.
    std::vector<Service> _dismissed;
};

}  // namespace Kleb::Tavix::ServiceLocator
