#pragma once

#include "engine/scene/scene_object.h"
#include "plix/plix.h"

namespace Plix {

/// Builds what play needs besides the interface: the level rig, the GameplayManager with its touch handlers, the
/// effects, the missions and the selection of targets. Gives the parent for the level being played.
SceneObject* BuildPlayWorld();

}  // namespace Plix
