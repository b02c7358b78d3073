#pragma once

#include "plix/level/model/ho_level_info.h"

namespace Plix {

/// On the root of every level object: leads to the picture and to the items that were chosen in it.
class BasePrefabHolder : public Component {
public:
    /// The name of the template that level objects are made from.
    static constexpr std::string_view kTemplate = "LevelBase";

    /// The picture's parent, whose sprite mask cuts it.
    Ref<SceneObject> mask;
    Ref<Level> level;
    HOLevelInfo levelInfo;

    void Fill(Level* filledLevel, HOLevelInfo info) {
        level = filledLevel;
        levelInfo = std::move(info);
    }
};

}  // namespace Plix
