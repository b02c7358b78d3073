#pragma once

#include "engine/core/enum_names.h"
#include "plix/plix.h"

namespace Plix {

enum class GameStatus {
    /// On the way between two others. Buttons and touches are blocked meanwhile.
    Transition = 0,
    Preload = 1,
    MainMenu = 2,
    Gameplay = 3,
    LevelPaused = 4,
    LevelFail = 5,
    LevelSuccess = 6,
};
ENGINE_ENUM_NAMES(GameStatus, Transition, Preload, MainMenu, Gameplay, LevelPaused, LevelFail, LevelSuccess)

enum class GameMode { Regular = 0 };
ENGINE_ENUM_NAMES(GameMode, Regular)

}  // namespace Plix
