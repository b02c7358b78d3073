/*
 * Gets a service's object in one of three ways: by constructing it, by handing over an existing
 * one, or by copying a prefab. A registration starts as an incomplete recipe, and a From call puts
 * a finished one in its place in the recipe table, with the same registration data. The object is
 * fetched or made only later, when Initialize calls CreateInstance, so settings chained after the
 * From call still count.
 */
#pragma once

#include "tavix/servicelocator/recipes/service_initializer.h"
#include "tavix/servicelocator/types/prefab.h"

// The recipes of ordinary services.
namespace Kleb::Tavix::ServiceLocator {

template <class T>
class ConstructorObjectServiceInitializer final : public ChainedInitializer<ConstructorObjectServiceInitializer<T>, T> {
public:
    using ConstructorObjectServiceInitializer::ChainedInitializer::ChainedInitializer;

    // Arguments are captured by value and reach the constructor as const lvalues, so they must be
    // copyable. WithArguments(3, "a") keeps an int and a char pointer, not a string; whatever a
    // pointer refers to must live until creation. A second call replaces the first.
    template <class... Args>
    auto& WithArguments(Args... args) {
        _construct = [=] { return std::make_shared<T>(args...); };
        return *this;
    }

private:
    Service CreateInstance() override {
        // Stored arguments win over the default constructor. A T without a default constructor
        // still compiles here, and throws on creation if WithArguments was not called.
        if (_construct) return Service::Of(_construct());
        if constexpr (std::is_default_constructible_v<T>) return Service::Of(std::make_shared<T>());
        throw std::logic_error("Constructor on type '" + TypeKey(typeid(T)).FullName() + "' not found.");
    }

    std::function<std::shared_ptr<T>()> _construct;
};

template <class T>
class InstancedObjectServiceInitializer final : public ChainedInitializer<InstancedObjectServiceInitializer<T>, T> {
public:
    InstancedObjectServiceInitializer(ServiceInitializer::Registration shared, Handle<T> object)
        : InstancedObjectServiceInitializer::ChainedInitializer(std::move(shared)), instance(std::move(object)) {}

private:
    Service CreateInstance() override { return Service::Of(instance); }

    Handle<T> instance;
};

/// The settings of a recipe S that copies a template.
template <class S>
class PlacedCopy {
public:
    explicit PlacedCopy(Prefab original) : prefab(std::move(original)) {}

    S& WithParent(SceneObject* parent) {
        placement.parent = parent;
        return static_cast<S&>(*this);
    }
    S& WithPositionAndRotation(Vec2 position, float degrees) {
        placement.positionAndRotation = {position, degrees};
        return static_cast<S&>(*this);
    }

protected:
    Prefab prefab;
    PrefabPlacement placement;
};

template <class T>
class PrefabObjectServiceInitializer final : public ChainedInitializer<PrefabObjectServiceInitializer<T>, T>,
                                             public PlacedCopy<PrefabObjectServiceInitializer<T>> {
public:
    PrefabObjectServiceInitializer(ServiceInitializer::Registration shared, Prefab original)
        : PrefabObjectServiceInitializer::ChainedInitializer(std::move(shared)),
          PrefabObjectServiceInitializer::PlacedCopy(std::move(original)) {}

private:
    Service CreateInstance() override { return Service::Of(Ref<T>(this->prefab.template CopyAs<T>(this->placement))); }
};

/// What Context::Register gives: a recipe that still has to be told where the object comes from.
template <class T>
class IncompleteServiceInitializer final : public ChainedInitializer<IncompleteServiceInitializer<T>, T> {
public:
    using IncompleteServiceInitializer::ChainedInitializer::ChainedInitializer;

    auto& FromNew() { return Complete<ConstructorObjectServiceInitializer<T>>(); }
    auto& FromInstance(Handle<T> instance) {
        return Complete<InstancedObjectServiceInitializer<T>>(std::move(instance));
    }
    /// A value is copied into the locator.
    template <std::same_as<T> Value>
    auto& FromInstance(Value value) {
        return FromInstance(std::make_shared<T>(std::move(value)));
    }
    auto& FromPrefab(Prefab prefab) { return Complete<PrefabObjectServiceInitializer<T>>(std::move(prefab)); }

private:
    Service CreateInstance() override { throw InitializationNotDefinedException(); }

    template <class Recipe, class... Args>
    Recipe& Complete(Args&&... args) {
        // The new recipe copies the registration. The targets sit behind a shared pointer, so both
        // recipes see the same map, but isLazy is copied as it stands: a later NonLazy must be
        // called on the returned recipe.
        RecipeTable& table = *this->registration.initializersRef;
        auto& completed = table.Make<Recipe>(this->registration, std::forward<Args>(args)...);
        // Assigns directly because RecipeTable::Add throws on a key that is pending. The table
        // still owns the replaced recipe, so references to it stay good.
        table.pending[typeid(T)] = &completed;
        return completed;
    }
};

}  // namespace Kleb::Tavix::ServiceLocator
