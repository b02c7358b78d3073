#include "tavix/tavix.h"

#include "engine/runtime/application.h"
#include "engine/scene/scenes.h"
#include "tavix/brenic/wrappers.h"
#include "tavix/servicelocator/context_creators.h"

namespace Kleb::Tavix {

void Install() {
    using ServiceLocator::ProjectContextCreator;
    Brenic::RegisterWrappers();
    Templates::Register(ProjectContextCreator::kTemplateName,
                        [](SceneObject* root) { root->AddComponent<ServiceLocator::Context>(); });
    Application::At(LoadPoint::BeforeFirstScene) += &ProjectContextCreator::LoadProjectContext;
}

}  // namespace Kleb::Tavix
