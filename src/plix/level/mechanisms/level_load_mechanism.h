#pragma once

#include "plix/level/mechanisms/level_id_list.h"
#include "plix/services/hub_event.h"

namespace Plix {

/// Keeps the bundles of the current and the next level open, and has their objects made. A level without a file is
/// passed over until its download has finished.
class LevelLoadMechanism : public HubListener, public SingleInstance<LevelLoadMechanism> {
public:
    static constexpr int FutureRegularLevelCount = 2;

    /// The level's file vanished before it could be opened; the next look ahead may ask again.
    void OnOpenAbandoned(const std::string& levelID) { _levels.inProgress.Remove(levelID); }

protected:
    void OnCreate() override { SetInstance(this); }
    void OnEnable() override;

private:
    void OnLevelLoadRequired();
    void FillCheck();
    void OnAssetBundleOpened(const std::string& levelID);
    void OnRefreshLevelsForAdmin() { _levels = {}; }
    void OnLevelOverriden();

    LevelStage _levels;
};

}  // namespace Plix
