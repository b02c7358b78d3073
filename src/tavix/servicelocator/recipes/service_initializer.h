#pragma once

#include "engine/core/ordered_map.h"
#include "tavix/servicelocator/types/instance.h"

namespace Kleb::Tavix::ServiceLocator {

class ServiceInitializer;

/// The recipes of one locator. It owns every recipe ever made, so that an installer's references stay good.
class RecipeTable {
public:
    /// The recipes of the services that have not been created yet.
    OrderedMap<TypeKey, ServiceInitializer*> pending;

    template <class Recipe, class... Args>
    Recipe& Make(Args&&... args) {
        return static_cast<Recipe&>(*_recipes.emplace_back(std::make_shared<Recipe>(std::forward<Args>(args)...)));
    }
    /// Throws when the key is pending.
    void Add(TypeKey key, ServiceInitializer& recipe);

private:
    std::vector<std::shared_ptr<ServiceInitializer>> _recipes;
};

/// A recipe: how to get a service, under which types to store it, and when.
class ServiceInitializer {
public:
    /// From the object as its registered type to the object as one of the types that it is stored under.
    using Upcast = void* (*)(void*);

    /// What a recipe shares with its completed form and with the recipes of its targets.
    struct Registration {
        RecipeTable* initializersRef;
        TypeKey serviceType;
        std::shared_ptr<OrderedMap<TypeKey, Upcast>> registerTargets = std::make_shared<OrderedMap<TypeKey, Upcast>>();
        bool isLazy = true;
    };

    explicit ServiceInitializer(Registration shared) : registration(std::move(shared)) {}
    virtual ~ServiceInitializer() = default;

    virtual bool IsInitialized() const { return _isCreated; }
    virtual bool IsLazy() const { return registration.isLazy; }
    Service Initialize();

    Registration registration;

protected:
    virtual Service CreateInstance() = 0;
    /// `upcast` is null when the service is no such type.
    void AddTarget(TypeKey target, Upcast upcast);

private:
    bool _isCreated = false;
};

/// The chain operations of a recipe S for a service T.
template <class S, class T>
class ChainedInitializer : public ServiceInitializer {
public:
    using ServiceInitializer::ServiceInitializer;

    /// Stores the service under R. Once it has a target, it is found under its own type only with ToSelf.
    template <class R>
    S& To() {
        if constexpr (std::is_convertible_v<T*, R*>) {
            AddTarget(typeid(R), [](void* service) -> void* { return static_cast<R*>(static_cast<T*>(service)); });
        } else {
            AddTarget(typeid(R), nullptr);
        }
        return Self();
    }
    S& ToSelf() { return To<T>(); }

    /// Creates the service when the context initializes, instead of when it is first asked for.
    S& NonLazy() {
        registration.isLazy = false;
        return Self();
    }

protected:
    S& Self() { return static_cast<S&>(*this); }
};

}  // namespace Kleb::Tavix::ServiceLocator
