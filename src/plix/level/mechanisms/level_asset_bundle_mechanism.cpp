/*
 * Keeps the open bundles and the pictures built from them in one map, keyed by level id. Open and
 * delete requests wait in two separate queues and then run as sequences, which suspend while a
 * bundle is read or unloaded. A bundle that yields a picture is stored and announced; one that
 * does not loses its file and may be asked for again.
 */
#include "plix/level/mechanisms/level_asset_bundle_mechanism.h"

#include "engine/assets/bundle.h"
#include "engine/storage/files.h"
#include "plix/level/mechanisms/level_art.h"
#include "plix/level/mechanisms/level_load_mechanism.h"
#include "plix/services/actions.h"

namespace Plix {

void LevelAssetBundleMechanism::OnCreate() {
    SetInstance(this);
    Bundle::UnloadAll();
}

void LevelAssetBundleMechanism::OnEnable() {
    Listen(Actions::OnAssetBundleOpenRequired, {this, &LevelAssetBundleMechanism::OnAssetBundleOpenRequired});
    Listen(Actions::OnAssetBundleDeleteRequired, {this, &LevelAssetBundleMechanism::OnAssetBundleDeleteRequired});
    Listen(Actions::OnRefreshLevelsForAdmin, {this, &LevelAssetBundleMechanism::OnRefreshLevelsForAdmin});
}

SceneObject* LevelAssetBundleMechanism::GetLevel(const std::string& levelID) const {
    const auto found = _current.find(levelID);
    return found == _current.end() ? nullptr : found->second.level.Get();
}

void LevelAssetBundleMechanism::OnAssetBundleOpenRequired(const std::string& levelID) {
    _openBundleTasks.Enqueue(this, [this, levelID] { StartSequence(OpenAssetBundle(levelID)); });
}

void LevelAssetBundleMechanism::OnAssetBundleDeleteRequired(const std::string& levelID) {
    _deleteBundleTasks.Enqueue(this, [this, levelID] { StartSequence(DeleteAssetBundle(levelID)); });
}

Sequence LevelAssetBundleMechanism::OpenAssetBundle(std::string levelID) {
    const auto path = LevelFiles::BundlePath(levelID);
    if (!path || _current.contains(levelID)) co_return;
    const std::shared_ptr<Bundle> bundle = co_await Bundle::OpenAsync(*path);
    // Another sequence may have opened the same id during the wait. Its entry stands, and this one
    // leaves without replacing it.
    if (_current.contains(levelID)) co_return;
    const LevelArtSource source = bundle ? co_await ReadLevelArtAsync(bundle, levelID) : std::nullopt;
    if (_current.contains(levelID)) co_return;

    SceneObject* level = source ? BuildLevelArt(*bundle, *source, levelID, Object()) : nullptr;
    if (!level) {
        // This bundle never entered `_current`, so no later delete request would unload it.
        if (bundle) bundle->Unload();
        co_return CorruptedFile(levelID, *path);
    }
    // Stored before the announcement, because level creation answers it by calling `GetLevel` for
    // this id.
    _current[levelID] = {level, bundle};
    Actions::OnBundleOpened(levelID);
}

void LevelAssetBundleMechanism::CorruptedFile(const std::string& levelID, const std::string& path) {
    if (!Files::Exists(path)) return LevelLoadMechanism::Instance()->OnOpenAbandoned(levelID);
    Files::Delete(path);
    // Must come before the download request below: the downloader forgets the level here, and then
    // treats it as one still to be fetched.
    Actions::OnCorruptedFileDeleted(levelID);
    Logger::Log(LogType::Error, LogTopic::LEVEL, "Deleted File because AssetBundle is null: " + path);
    CallDownloadForCorruptedBundle(levelID);
}

void LevelAssetBundleMechanism::CallDownloadForCorruptedBundle(const std::string& levelID) {
    if (_recursiveCorruptedFileAttempts.TryAgain(levelID)) Actions::OnCorruptedFileFound();
}

Sequence LevelAssetBundleMechanism::DeleteAssetBundle(std::string levelID) {
    if (!_current.contains(levelID)) co_return;
    const LevelAsset asset = _current.at(levelID);
    co_await asset.assetBundle->UnloadAsync();
    if (asset.level) asset.level->Destroy();
    _current.erase(levelID);
    Actions::OnAssetBundleDeleted(levelID);
}

void LevelAssetBundleMechanism::OnLevelOverriden() {
    // Sequences stop first, so that none wakes later and puts a level into the emptied map.
    StopAllSequences();
    Bundle::UnloadAll();
    for (const auto& [levelID, asset] : std::exchange(_current, {})) {
        if (asset.level) asset.level->Destroy();
    }
    _openBundleTasks.Clear();
    _deleteBundleTasks.Clear();
}

}  // namespace Plix
