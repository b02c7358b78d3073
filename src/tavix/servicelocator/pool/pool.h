#pragma once

#include <algorithm>
#include <deque>

#include "tavix/servicelocator/context.h"

/// Services that hand objects out and take them back for reuse. Derive a class for each pool, even if it adds nothing:
/// the class is its key.
namespace Kleb::Tavix::Pool {

using ServiceLocator::Context;
using ServiceLocator::Handle;

// Hooks that a pooled object may implement.
struct ISpawnable {
    virtual ~ISpawnable() = default;
    virtual void OnSpawn() = 0;
};
struct IDespawnable {
    virtual ~IDespawnable() = default;
    virtual void OnDespawn() = 0;
};

struct PoolModel {
    Ref<Context> OwnerContext;
    int MinimumCount = 0;
    /// Kept for the pool to read; no pool shrinks by itself.
    int AutoShrinkPeriod = 60;
};
struct ClassPoolModel : PoolModel {};
template <class TModel>
struct ArgumentClassPoolModel : PoolModel {
    TModel DefaultModel;
};
struct ObjectPoolModel : PoolModel {
    ServiceLocator::PrefabGetter PrefabGetter;
    Ref<SceneObject> ParentTransform;
};

/// The half of a pool that takes objects back.
template <class TItem, class TPoolModel>
class Collector {
public:
    using BuildModel = TPoolModel;

    virtual ~Collector() = default;

    /// For the recipe.
    virtual void Build(const BuildModel& model) {
        minimumCount = model.MinimumCount;
        _autoShrinkPeriod = model.AutoShrinkPeriod;
        ownerContext = model.OwnerContext;
    }

    /// The object must not be inactive already. One that another pool made is disposed of.
    void Despawn(Handle<TItem> item) {
        if (!item) return;
        if (std::ranges::count(allObjects, item) == 0) return Dispose(item);
        inactiveItems.push_back(item);
        Deactivate(item);
        CallHook(item, &IDespawnable::OnDespawn);
    }

    /// Disposes of the inactive objects, oldest first.
    void Clear(bool ignoreMinimumCount = true) {
        const int keep = ignoreMinimumCount ? 0 : std::max(minimumCount, 0);
        while (std::ssize(inactiveItems) > keep) {
            const Handle<TItem> item = TakeOldest();
            std::erase(allObjects, item);
            if (item) Dispose(item);
        }
    }

protected:
    virtual void Deactivate(const Handle<TItem>&) {}
    virtual void Dispose(const Handle<TItem>&) {}

    Handle<TItem> TakeOldest() {
        Handle<TItem> item = inactiveItems.front();
        inactiveItems.pop_front();
        return item;
    }

    template <class Hook>
    static void CallHook(const Handle<TItem>& item, void (Hook::*hook)()) {
        if constexpr (std::is_polymorphic_v<TItem>) {
            if (auto* hooked = dynamic_cast<Hook*>(&*item)) (hooked->*hook)();
        }
    }

    int minimumCount = 0;
    std::vector<Handle<TItem>> allObjects;
    std::deque<Handle<TItem>> inactiveItems;
    Ref<Context> ownerContext;

private:
    int _autoShrinkPeriod = 0;
};

/// The half that hands them out, from one TModel or from nothing. An object is injected only when it is new.
template <class TItem, class TPoolModel, class... TModel>
class Pool : public Collector<TItem, TPoolModel> {
public:
    /// Reuses the object that has waited longest, if there is one.
    Handle<TItem> Spawn(TModel... model) {
        std::erase_if(this->inactiveItems, [](const Handle<TItem>& waiting) { return !waiting; });
        const bool isNew = this->inactiveItems.empty();
        const Handle<TItem> item = isNew ? Create(model...) : this->TakeOldest();
        isNew ? Adopt(item) : Recreate(item, model...);
        this->CallHook(item, &ISpawnable::OnSpawn);
        return item;
    }

    /// Makes inactive objects, without calling their hooks.
    void Prespawn(int count, TModel... model) {
        for (int i = 0; i < count; ++i) {
            const Handle<TItem> item = Create(model...);
            this->Deactivate(item);
            this->inactiveItems.push_back(item);
            Adopt(item);
        }
    }

protected:
    virtual Handle<TItem> Create(TModel... model) = 0;
    /// Prepares a used object for its next spawn.
    virtual void Recreate(const Handle<TItem>& item, TModel... model) = 0;

private:
    void Adopt(const Handle<TItem>& item) {
        this->allObjects.push_back(item);
        this->ownerContext->FulfillDependencies(ServiceLocator::Instance::Of(item));
    }
};

/// For plain objects that are made from a TModel. Write Create and Recreate.
template <class TItem, class TModel = void>
class ClassPool : public Pool<TItem, ArgumentClassPoolModel<TModel>, TModel> {
public:
    void Build(const ArgumentClassPoolModel<TModel>& model) override {
        ClassPool::Pool::Build(model);
        this->Prespawn(this->minimumCount, model.DefaultModel);
    }
};

/// For plain objects that are made from nothing.
template <class TItem>
class ClassPool<TItem, void> : public Pool<TItem, ClassPoolModel> {
public:
    void Build(const ClassPoolModel& model) override {
        ClassPool::Pool::Build(model);
        this->Prespawn(this->minimumCount);
    }
};

/// For copies of a template, each under the parent that Spawn is given. They wait switched off.
template <class TItem>
class BaseObjectPool : public Pool<TItem, ObjectPoolModel, SceneObject*> {
public:
    void Build(const ObjectPoolModel& model) override {
        BaseObjectPool::Pool::Build(model);
        _prefabGetter = model.PrefabGetter;
        _inactiveParent = model.ParentTransform;
        this->Prespawn(this->minimumCount, _inactiveParent);
    }

protected:
    virtual SceneObject* GetSceneObject(const Ref<TItem>& item) const = 0;

    Ref<TItem> Create(SceneObject* parent) override {
        const Ref<TItem> item = _prefabGetter.Get().template CopyAs<TItem>({parent});
        _isPrefabActive = GetSceneObject(item)->IsActiveSelf();
        return item;
    }
    void Recreate(const Ref<TItem>& item, SceneObject* parent) override {
        GetSceneObject(item)->SetParent(parent, false);
        GetSceneObject(item)->SetActive(_isPrefabActive);
    }
    void Deactivate(const Ref<TItem>& item) override {
        GetSceneObject(item)->SetActive(false);
        GetSceneObject(item)->SetParent(_inactiveParent, false);
    }
    void Dispose(const Ref<TItem>& item) override { GetSceneObject(item)->Destroy(); }

private:
    Ref<SceneObject> _inactiveParent;
    ServiceLocator::PrefabGetter _prefabGetter;
    bool _isPrefabActive = true;
};

/// Gives the copy's component, or the copy itself.
template <class TItem = SceneObject>
class ObjectPool : public BaseObjectPool<TItem> {
protected:
    SceneObject* GetSceneObject(const Ref<TItem>& item) const override {
        if constexpr (std::is_same_v<TItem, SceneObject>) {
            return item;
        } else {
            return item->Object();
        }
    }
};

}  // namespace Kleb::Tavix::Pool
