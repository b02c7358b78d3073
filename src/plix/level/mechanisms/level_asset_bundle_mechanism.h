#pragma once

#include <map>
#include <memory>

#include "plix/level/mechanisms/download_attempts.h"
#include "plix/level/mechanisms/task_queue.h"
#include "plix/level/storage/aws_controller.h"
#include "plix/services/hub_event.h"

namespace Engine {
class Bundle;
}

namespace Plix {

/// One open bundle.
struct LevelAsset {
    /// The level's picture: an inactive object, named after the level, that level objects copy.
    Ref<SceneObject> level;
    std::shared_ptr<Bundle> assetBundle;
};

/// Opens and unloads level bundles when the hub asks, starting at most one of each in a frame. A bundle that does not
/// open is deleted and, a few times in a run, downloaded again.
class LevelAssetBundleMechanism : public HubListener, public SingleInstance<LevelAssetBundleMechanism> {
public:
    /// How often in a run a level is downloaded again because its bundle does not open.
    static constexpr int MaxRecursiveCorruptedFileAttempts = 3;

    /// The picture of a level whose bundle is open, or null.
    SceneObject* GetLevel(const std::string& levelID) const;
    /// Drops every open bundle and every request.
    void OnLevelOverriden();

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void OnAssetBundleOpenRequired(const std::string& levelID);
    void OnAssetBundleDeleteRequired(const std::string& levelID);
    void OnRefreshLevelsForAdmin() { OnLevelOverriden(); }
    Sequence OpenAssetBundle(std::string levelID);
    Sequence DeleteAssetBundle(std::string levelID);
    void CorruptedFile(const std::string& levelID, const std::string& path);
    void CallDownloadForCorruptedBundle(const std::string& levelID);

    TaskQueue _openBundleTasks;
    TaskQueue _deleteBundleTasks;
    std::map<std::string, LevelAsset> _current;
    DownloadAttempts _recursiveCorruptedFileAttempts{"Corrupted File - download", MaxRecursiveCorruptedFileAttempts,
                                                     DownloadCounter::kCorrupted};
};

}  // namespace Plix
