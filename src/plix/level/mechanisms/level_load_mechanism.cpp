/*
 * Looks ahead whenever a listened event may have changed what can be opened. Levels already opened
 * are passed on to have their objects made; the others, if their file exists, are marked in
 * progress and a request to open them is raised. The answering event moves a level to completed,
 * so a later look does not ask for it again.
 */
#include "plix/level/mechanisms/level_load_mechanism.h"

#include <ranges>

#include "plix/level/list/level_list_mechanism.h"
#include "plix/level/mechanisms/level_asset_bundle_mechanism.h"
#include "plix/level/mechanisms/level_create_mechanism.h"
#include "plix/services/actions.h"

namespace Plix {

void LevelLoadMechanism::OnEnable() {
    for (const auto* event : {&Actions::OnMainSceneLoaded, &Actions::OnCalledToPrepareLevels, &Actions::OnLevelStart,
                              &Actions::OnDownloadCompleted}) {
        Listen(*event, {this, &LevelLoadMechanism::OnLevelLoadRequired});
    }
    Listen(Actions::OnLevelOverriden, {this, &LevelLoadMechanism::OnLevelOverriden});
    // The level leaves only the completed list, so the next look can ask for its bundle again.
    Listen(Actions::OnAssetBundleDeleted, {&_levels.completed, &LevelIDList::Remove});
    Listen(Actions::OnBundleOpened, {this, &LevelLoadMechanism::OnAssetBundleOpened});
    Listen(Actions::OnCorruptedFileDeleted, {&_levels, &LevelStage::Forget});
    Listen(Actions::OnRefreshLevelsForAdmin, {this, &LevelLoadMechanism::OnRefreshLevelsForAdmin});
}

void LevelLoadMechanism::OnLevelLoadRequired() {
    FillCheck();
    for (const std::string& levelID : _levels.check.Snapshot() | std::views::reverse) {
        if (!LevelFiles::HasBundle(levelID)) {
            _levels.inProgress.Remove(levelID);
            _levels.check.Remove(levelID);
        } else if (!_levels.inProgress.Contains(levelID)) {
            // Marked before the request: if the bundle opened during the call, adding it
            // afterwards would leave the level in progress for good.
            _levels.inProgress.Add(levelID);
            Actions::OnAssetBundleOpenRequired(levelID);
        }
    }
}

void LevelLoadMechanism::FillCheck() {
    _levels.check.Clear();
    int offset = 0;
    for (const std::string& levelID : LevelListMechanism::Instance()->GetLevelIDsAhead(FutureRegularLevelCount)) {
        if (!_levels.completed.Contains(levelID)) {
            _levels.check.Add(levelID);
        } else if (const auto creation = LevelCreateMechanism::Instance()) {
            // Level objects belong to the main scene, which looks ahead again when it has loaded.
            creation->Control(levelID, offset, GameMode::Regular);
        }
        // Unopened levels count too: if the first of two is still closed, the second gets offset
        // 1.
        ++offset;
    }
}

void LevelLoadMechanism::OnAssetBundleOpened(const std::string& levelID) {
    _levels.completed.Add(levelID);
    _levels.inProgress.Remove(levelID);
    _levels.check.Remove(levelID);
}

void LevelLoadMechanism::OnLevelOverriden() {
    // The lists are emptied first, or the look at the end would take the old bundles for open
    // ones.
    OnRefreshLevelsForAdmin();
    LevelAssetBundleMechanism::Instance()->OnLevelOverriden();
    if (const auto creation = LevelCreateMechanism::Instance()) creation->OnLevelOverriden();
    OnLevelLoadRequired();
}

}  // namespace Plix
