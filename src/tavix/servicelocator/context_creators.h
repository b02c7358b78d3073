#pragma once

#include "tavix/servicelocator/context.h"

namespace Kleb::Tavix::ServiceLocator {

/// Makes the root of all contexts, which lasts as long as the application.
class ProjectContextCreator {
public:
    static constexpr const char* kTemplateName = "ProjectContext";

    /// Null when the application has no such template.
    static Context* ProjectContext();
    static void LoadProjectContext();
};

/// Makes a scene's context, below the project context, when the scene loads.
class SceneContextCreator : public Component {
public:
    /// Must be a template, not an object of the scene.
    Prefab contextPrefab;

    /// Asked before the creator has woken up, this gives a context that is registered but not yet initialized.
    /// Null in a scene without a creator.
    static Context* sceneContext();

protected:
    void OnCreate() override;

private:
    void Initialize();
    static void RegisterSceneContext();

    bool _isInitialized = false;
};

}  // namespace Kleb::Tavix::ServiceLocator
