/*
 * Turns sub-context recipes into contexts, and swaps an unfinished recipe for the one that its
 * From call chooses.
 */
#include "tavix/servicelocator/recipes/context_initializers.h"

#include "tavix/servicelocator/context.h"

namespace Kleb::Tavix::ServiceLocator {

Context* ContextInitializer::Initialize() { return _instance = CreateInstance(); }

InstancedObjectContextInitializer::InstancedObjectContextInitializer(Context* context) : instance(context) {}

Context* InstancedObjectContextInitializer::CreateInstance() { return &*instance; }

Context* PrefabObjectContextInitializer::CreateInstance() { return prefab.CopyAs<Context>(placement); }

InstancedObjectContextInitializer& IncompleteContextInitializer::FromInstance(Context* context) {
    // Only the listing goes: `owned` still holds this recipe, so it outlives the call. Left
    // listed, it would throw IncompleteInitializationException when initialized. The new recipe is
    // appended last, which keeps the list in order of completion.
    std::erase(initializersRef.listed, this);
    return initializersRef.Append<InstancedObjectContextInitializer>(context);
}

PrefabObjectContextInitializer& IncompleteContextInitializer::FromPrefab(Prefab prefab) {
    std::erase(initializersRef.listed, this);
    return initializersRef.Append<PrefabObjectContextInitializer>(std::move(prefab));
}

}  // namespace Kleb::Tavix::ServiceLocator
