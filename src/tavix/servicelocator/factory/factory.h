#pragma once

#include "tavix/servicelocator/context_proxy.h"

/// Services that make objects on demand and have their context inject them. Derive a class for each factory, even if
/// it adds nothing: the class is its key.
namespace Kleb::Tavix::Factory {

using ServiceLocator::Context;
using ServiceLocator::Handle;

struct FactoryModel {
    Ref<Context> OwnerContext;
};
struct ClassFactoryModel : FactoryModel {};
struct ObjectFactoryModel : FactoryModel {
    ServiceLocator::PrefabGetter PrefabGetter;
};

/// Anything that spawns TItem, from one TModel or from nothing.
template <class TItem, class... TModel>
struct ISpawner {
    virtual ~ISpawner() = default;
    virtual Handle<TItem> Spawn(TModel... model) = 0;
};

// Interfaces under which an application may register its own factories and pools.
template <class TItem, class... TModel>
struct IClassFactory : ISpawner<TItem, TModel...> {};
template <class TItem>
struct IObjectFactory : ISpawner<TItem, SceneObject*> {};
template <class TItem, class... TModel>
struct IClassPool : ISpawner<TItem, TModel...> {};
template <class TItem>
struct IObjectPool : ISpawner<TItem, SceneObject*> {
    virtual void Despawn(Handle<TItem> item) = 0;
};

template <class TItem, class TFactoryModel, class... TModel>
class Factory {
public:
    using BuildModel = TFactoryModel;

    virtual ~Factory() = default;
    /// For the recipe.
    virtual void Build(const BuildModel& model) { ownerContext = model.OwnerContext; }

    virtual Handle<TItem> Spawn(TModel... model) {
        Handle<TItem> item = Create(std::move(model)...);
        ownerContext->FulfillDependencies(ServiceLocator::Instance::Of(item));
        return item;
    }

protected:
    virtual Handle<TItem> Create(TModel... model) = 0;

    Ref<Context> ownerContext;
};

/// For plain objects. Write Create, which takes the TModel if there is one.
template <class TItem, class... TModel>
class ClassFactory : public Factory<TItem, ClassFactoryModel, TModel...> {};

/// For copies of a template, each under the parent that Spawn is given.
template <class TItem>
class BaseObjectFactory : public Factory<TItem, ObjectFactoryModel, SceneObject*> {
public:
    void Build(const ObjectFactoryModel& model) override {
        _prefabGetter = model.PrefabGetter;
        BaseObjectFactory::Factory::Build(model);
    }

protected:
    Ref<TItem> Create(SceneObject* parent) override { return _prefabGetter.Get().template CopyAs<TItem>({parent}); }

private:
    ServiceLocator::PrefabGetter _prefabGetter;
};

/// Gives the copy's component, or the copy itself.
template <class TItem = SceneObject>
class ObjectFactory : public BaseObjectFactory<TItem> {};

/// Adds copies of a context template to its owner as children: registered, but neither injected nor initialized.
/// The caller never gets the context itself, only a proxy.
class ContextFactory : public ObjectFactory<Context> {
public:
    /// Both give null.
    Ref<Context> Spawn(SceneObject* parent) override;
    Ref<Context> Spawn(SceneObject* parent, ServiceLocator::ContextProxy& contextProxy);

    /// For the recipe.
    void SetExposedTypes(const std::vector<ServiceLocator::TypeKey>& types);

private:
    std::vector<ServiceLocator::TypeKey> _exposedTypes;
};

}  // namespace Kleb::Tavix::Factory
