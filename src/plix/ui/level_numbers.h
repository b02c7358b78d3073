#pragma once

#include "plix/gameplay/data/user_data.h"
#include "plix/level/list/level_list_mechanism.h"

namespace Plix {

/// Whether the released levels are used up, so that the player replays them as explorer stages.
inline bool IsExplorerMode() { return LevelListMechanism::Instance()->GetListMode(0) == ListMode::Explorer; }

/// The number of the level, or explorer stage, that was won last.
inline int CompletedInCurrentList() { return IsExplorerMode() ? UserData::ExplorerLevel() : UserData::RegularLevel(); }

}  // namespace Plix
