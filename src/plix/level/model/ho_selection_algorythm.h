#pragma once

#include "plix/level/model/ho_level_info.h"

namespace Plix {

/// Readies a fresh level object for play: the requested points become targets with hit colliders, a share of the
/// others stays as decoys, and the rest is hidden.
class HOSelectionAlgorythm : public Component, public SingleInstance<HOSelectionAlgorythm> {
public:
    using Points = std::vector<Ref<HiddenPoint>>;

    /// The point indexes that the last selection turned into decoys or hid.
    std::vector<int> willBeDeletedPoints;

    /// Changes the level object in place. `indexes` are distinct point indexes, in the order of the item bar.
    HOLevelInfo GetLevelInfo(Level* level, const Points& points, LevelComplexity complexity,
                             const std::vector<int>& indexes);
    /// Takes the points that the last selection left out off the level's list.
    void RemoveHiddenObjects(Level* level, const Points& points);

protected:
    void OnCreate() override { SetInstance(this); }
};

}  // namespace Plix
