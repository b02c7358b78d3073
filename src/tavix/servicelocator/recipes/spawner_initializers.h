#pragma once

#include "tavix/servicelocator/recipes/service_initializer.h"
#include "tavix/servicelocator/types/prefab.h"

// The recipes of factories and pools. Each makes its class without arguments and builds it from a model.
namespace Kleb::Tavix::ServiceLocator {

/// The common part of a recipe S for a factory or pool T.
template <class S, class T>
class SpawnerInitializer : public ChainedInitializer<S, T> {
public:
    SpawnerInitializer(ServiceInitializer::Registration shared, typename T::BuildModel buildModel)
        : SpawnerInitializer::ChainedInitializer(std::move(shared)), model(std::move(buildModel)) {}

protected:
    Service CreateInstance() override {
        const auto spawner = std::make_shared<T>();
        spawner->Build(model);
        Finish(*spawner);
        return Service::Of(spawner);
    }
    virtual void Finish(T&) {}

    typename T::BuildModel model;
};

/// For a class factory, with or without an argument.
template <class F>
struct ClassFactoryInitializer final : SpawnerInitializer<ClassFactoryInitializer<F>, F> {
    using ClassFactoryInitializer::SpawnerInitializer::SpawnerInitializer;
};
template <class F>
using ArgumentClassFactoryInitializer = ClassFactoryInitializer<F>;

template <class F>
struct ObjectFactoryInitializer final : SpawnerInitializer<ObjectFactoryInitializer<F>, F> {
    using ObjectFactoryInitializer::SpawnerInitializer::SpawnerInitializer;
};

template <class F>
class ContextFactoryInitializer final : public SpawnerInitializer<ContextFactoryInitializer<F>, F> {
public:
    using ContextFactoryInitializer::SpawnerInitializer::SpawnerInitializer;

    /// Lets the proxies of the spawned contexts resolve T.
    template <class T>
    auto& Expose() {
        _exposedServiceTypes.emplace_back(typeid(T));
        return *this;
    }

private:
    void Finish(F& factory) override { factory.SetExposedTypes(_exposedServiceTypes); }

    std::vector<TypeKey> _exposedServiceTypes;
};

template <class S, class P>
struct PoolInitializer : SpawnerInitializer<S, P> {
    using PoolInitializer::SpawnerInitializer::SpawnerInitializer;

    /// That many objects are made when the pool is.
    S& WithMinimumCount(int count) {
        this->model.MinimumCount = count;
        return this->Self();
    }
    S& WithShrinkPeriod(int period) {
        this->model.AutoShrinkPeriod = period;
        return this->Self();
    }
};

/// For a class pool, with or without an argument.
template <class P>
struct ClassPoolInitializer final : PoolInitializer<ClassPoolInitializer<P>, P> {
    using ClassPoolInitializer::PoolInitializer::PoolInitializer;
};
template <class P>
using ArgumentClassPoolInitializer = ClassPoolInitializer<P>;

template <class P>
struct ObjectPoolInitializer final : PoolInitializer<ObjectPoolInitializer<P>, P> {
    using ObjectPoolInitializer::PoolInitializer::PoolInitializer;

    /// Where inactive objects wait; the context's own object unless set.
    auto& WithParent(SceneObject* parent) {
        this->model.ParentTransform = parent;
        return *this;
    }
};

}  // namespace Kleb::Tavix::ServiceLocator
