#pragma once

#include <optional>
#include <string>
#include <vector>

#include "plix/level/model/level_complexity.h"

namespace Plix {

/// Which list a position falls in: the released levels, or their endless replay.
enum class ListMode { Regular = 0, Explorer = 1 };
ENGINE_ENUM_NAMES(ListMode, Regular, Explorer)

/// Whether the current level can be played.
enum class LevelStatus { None = 0, NeedsInternet = 1, Loading = 2, Ready = 3 };
ENGINE_ENUM_NAMES(LevelStatus, None, NeedsInternet, Loading, Ready)

/// One entry of a level list.
struct LevelInfo {
    /// Names the level's bundle, on the device and in storage.
    std::string levelID;
    /// How many items the player must find.
    int hoCount = 0;
    LevelComplexity complexity = LevelComplexity::Low;
    /// The picture is mirrored from left to right.
    bool reverseImage = false;
    /// The points that were chosen when the level's object was created.
    std::vector<int> indexes;

    bool operator==(const LevelInfo&) const = default;
};

/// Levels in the order of play.
struct LevelList {
    std::vector<LevelInfo> levels;

    int Count() const { return static_cast<int>(levels.size()); }

    /// Gives nothing for a text that is not a list with at least one level.
    static std::optional<LevelList> FromJson(std::string_view text);
    std::string ToJson() const;
};

}  // namespace Plix
