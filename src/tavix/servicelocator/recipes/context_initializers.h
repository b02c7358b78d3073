#pragma once

#include "tavix/servicelocator/recipes/object_initializers.h"

// The recipes of sub-contexts.
namespace Kleb::Tavix::ServiceLocator {

class ContextInitializer;

/// The recipes of one context's sub-contexts.
struct ContextRecipes {
    /// In the order in which they were completed.
    std::vector<ContextInitializer*> listed;
    std::vector<std::unique_ptr<ContextInitializer>> owned;

    template <class Recipe, class... Args>
    Recipe& Append(Args&&... args) {
        listed.push_back(owned.emplace_back(std::make_unique<Recipe>(std::forward<Args>(args)...)).get());
        return static_cast<Recipe&>(*listed.back());
    }
};

class ContextInitializer {
public:
    virtual ~ContextInitializer() = default;
    virtual Context* CreateInstance() = 0;
    /// Creates the context, and remembers it.
    Context* Initialize();

    std::vector<TypeKey> exposedServiceTypes;

private:
    Ref<Context> _instance;
};

template <class S>
struct ExposingContextInitializer : ContextInitializer {
    /// Lets the parent resolve the sub-context's T.
    template <class T>
    S& Expose() {
        exposedServiceTypes.emplace_back(typeid(T));
        return static_cast<S&>(*this);
    }
};

class InstancedObjectContextInitializer final : public ExposingContextInitializer<InstancedObjectContextInitializer> {
public:
    explicit InstancedObjectContextInitializer(Context* context);
    Context* CreateInstance() override;

private:
    Ref<Context> instance;
};

class PrefabObjectContextInitializer final : public ExposingContextInitializer<PrefabObjectContextInitializer>,
                                             public PlacedCopy<PrefabObjectContextInitializer> {
public:
    using PlacedCopy::PlacedCopy;
    Context* CreateInstance() override;
};

/// What Context::RegisterContext gives: a recipe that still has to be told where the context comes from.
class IncompleteContextInitializer final : public ContextInitializer {
public:
    explicit IncompleteContextInitializer(ContextRecipes& recipes) : initializersRef(recipes) {}

    InstancedObjectContextInitializer& FromInstance(Context* context);
    PrefabObjectContextInitializer& FromPrefab(Prefab prefab);
    Context* CreateInstance() override { throw IncompleteInitializationException(); }

private:
    ContextRecipes& initializersRef;
};

}  // namespace Kleb::Tavix::ServiceLocator
