/*
 * Creates the two top levels of contexts from templates. The project context is registered,
 * initialized and kept across scenes in one go. A scene context is registered below it and
 * initialized in a separate step, so that it can be asked for before its creator has woken up.
 */
#include "tavix/servicelocator/context_creators.h"

#include "engine/scene/world.h"
#include "tavix/brenic/log.h"

namespace Kleb::Tavix::ServiceLocator {
namespace {

struct Created {
    Ref<Context> _projectContext;
    Ref<Context> _sceneContext;
};

}  // namespace

Context* ProjectContextCreator::ProjectContext() { return Static<Created>()._projectContext; }

void ProjectContextCreator::LoadProjectContext() {
    if (ProjectContext()) return;
    const Prefab prefab(kTemplateName);
    if (!prefab) return Brenic::Log::Info(Brenic::Log::kTag, "ProjectContext prefab not found");
    auto* context = prefab.CopyAs<Context>({});
    // Stored before Register, so installers and services that ask for the project context find it.
    Static<Created>()._projectContext = context;
    context->Register(nullptr);
    context->Initialize();
    // Comes after Initialize, so children spawned by services are checked too.
    context->CheckPersistence();
    context->Object()->KeepAcrossScenes();
}

Context* SceneContextCreator::sceneContext() {
    if (!Static<Created>()._sceneContext) {
        // Registers the context ahead of the creator's OnCreate, which then skips that step and
        // only initializes it.
        if (auto* creator = World::Get().Root().GetComponentInChildren<SceneContextCreator>()) creator->Initialize();
    }
    return Static<Created>()._sceneContext;
}

void SceneContextCreator::OnCreate() {
    Initialize();
    RegisterSceneContext();
}

void SceneContextCreator::Initialize() {
    if (std::exchange(_isInitialized, true)) return;
    if (contextPrefab.IsSceneObject()) throw ObjectNotPrefabException();
    auto* context = contextPrefab.CopyAs<Context>({Object()});
    // Stored before Register, so an installer that calls sceneContext() gets this context.
    Static<Created>()._sceneContext = context;
    context->Register(ProjectContextCreator::ProjectContext());
}

void SceneContextCreator::RegisterSceneContext() { Static<Created>()._sceneContext->Initialize(); }

}  // namespace Kleb::Tavix::ServiceLocator
