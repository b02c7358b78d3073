#pragma once

#include <string>

#include "engine/assets/bundle.h"
#include "engine/scene/scene_object.h"
#include "plix/plix.h"

namespace Plix {

/// Builds the picture that a bundle's "level" asset describes (docs/levels.md), as an inactive object with a Level
/// component. Gives null when the asset is missing or is not a whole level.
SceneObject* LoadLevelArt(const Bundle& bundle, const std::string& name, SceneObject* parent);

}  // namespace Plix
