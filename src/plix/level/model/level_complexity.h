#pragma once

#include "engine/core/enum_names.h"
#include "plix/plix.h"

namespace Plix {

/// How many decoys a level shows.
enum class LevelComplexity { Low = 0, Medium = 1, High = 2 };
ENGINE_ENUM_NAMES(LevelComplexity, Low, Medium, High)

}  // namespace Plix
