#pragma once

#include "plix/level/model/level.h"
#include "plix/level/model/level_complexity.h"

namespace Plix {

/// The targets and decoys that were chosen for a level object.
struct HOLevelInfo {
    /// The targets, by target index; from left to right once the level has been won.
    std::vector<Ref<HiddenItem>> hiddenOrderedItemList;
    std::vector<Ref<DecorItem>> convertedList;
    std::vector<Ref<SceneObject>> notVisibleItemList;
    /// The point index of each target.
    std::vector<int> realIndexes;
};

/// A level object with its selection; empty when no level is loaded.
struct LevelWithHO {
    Ref<Level> level;
    HOLevelInfo levelInfo;

    explicit operator bool() const { return static_cast<bool>(level); }
};

}  // namespace Plix
