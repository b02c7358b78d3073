#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/bundle.h"
#include "engine/scene/scene_object.h"
#include "engine/time/sequence.h"
#include "plix/plix.h"

namespace Plix {

/// A bundle's "level" asset (docs/levels.md) as read from its text; empty when the asset is missing or no JSON, which
/// is logged.
using LevelArtSource = std::optional<nlohmann::json>;

/// Reads the asset on a worker: its text takes about a millisecond to read, most of what a level's opening costs.
Task<LevelArtSource> ReadLevelArtAsync(std::shared_ptr<const Bundle> bundle, std::string name);

/// Builds the picture that the asset describes, as an inactive object with a Level component. Gives null when the
/// asset is not a whole level.
SceneObject* BuildLevelArt(const Bundle& bundle, const nlohmann::json& source, const std::string& name,
                           SceneObject* parent);

/// Both at once. Gives null when the asset is missing or is not a whole level.
SceneObject* LoadLevelArt(const Bundle& bundle, const std::string& name, SceneObject* parent);

}  // namespace Plix
