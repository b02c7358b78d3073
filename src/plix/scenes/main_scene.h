#pragma once

#include "engine/scene/scene_object.h"
#include "plix/plix.h"

namespace Plix {

/// Builds the world of play and the whole interface, which stays inert until UIManager::Init. The camera comes from
/// the boot scene. Gives the parent for the level being played.
SceneObject* BuildMainScene();

}  // namespace Plix
