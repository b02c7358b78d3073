/*
 * Spawns sub-contexts from a template, registers them late with the owner context, and shows them
 * to callers only through a proxy.
 */
#include "tavix/servicelocator/factory/factory.h"

namespace Kleb::Tavix::Factory {

Ref<Context> ContextFactory::Spawn(SceneObject* parent) {
    ServiceLocator::ContextProxy unused;
    return Spawn(parent, unused);
}

Ref<Context> ContextFactory::Spawn(SceneObject* parent, ServiceLocator::ContextProxy& contextProxy) {
    const Ref<Context> context = Create(parent);
    ownerContext->LateRegisterContext(*context);
    // The proxy takes its own copy of the list, so a later SetExposedTypes does not change it.
    contextProxy = {context, _exposedTypes};
    return nullptr;
}

void ContextFactory::SetExposedTypes(const std::vector<ServiceLocator::TypeKey>& types) {
    _exposedTypes.clear();
    for (const auto type : types) {
        // Keeps the first of each type: A, B, A becomes A, B.
        if (std::ranges::count(_exposedTypes, type) == 0) _exposedTypes.push_back(type);
    }
}

}  // namespace Kleb::Tavix::Factory
