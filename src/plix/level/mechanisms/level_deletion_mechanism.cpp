/*
 * Deletes the bundle files that no level ahead needs, each time an unloaded bundle is announced or
 * `Init` is called.
 */
#include "plix/level/mechanisms/level_deletion_mechanism.h"

#include "engine/core/format.h"
#include "engine/storage/files.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/level/list/level_list_mechanism.h"
#include "plix/level/storage/buffer_controller.h"
#include "plix/services/actions.h"
#include "plix/services/log/logger.h"
#include "plix/services/strings.h"

namespace Plix {

void LevelDeletionMechanism::OnEnable() {
    Listen(Actions::OnAssetBundleDeleted, [](const std::string&) { DeleteLevels(GetFutureLevels()); });
}

std::set<std::string> LevelDeletionMechanism::GetFutureLevels() {
    const auto ids = LevelListMechanism::Instance()->GetLevelIDsAhead(Threshold);
    return {ids.begin(), ids.end()};
}

bool LevelDeletionMechanism::CanDelete() {
    // Reaching the count is enough: with 10 buffer ids, deletion begins at level 10.
    return UserData::RegularLevel() >= std::ssize(BufferController::Instance()->androidBufferLevelIDs);
}

void LevelDeletionMechanism::DeleteLevels(const std::set<std::string>& filesToKeep) {
    if (!CanDelete()) return;
    for (const std::string& path : Files::List(Strings::LocalPaths::localBundles())) {
        // Files are matched by name without extension, so a bundle file has to be named after its
        // level id to be kept.
        if (filesToKeep.contains(Files::StemOf(path))) continue;
        // Caught inside the loop, so a file that cannot be deleted is logged and the rest are
        // still tried.
        try {
            Files::Delete(path);
        } catch (const FileError& error) {
            Logger::Log(LogType::Error, LogTopic::LEVEL, Format("Error deleting file {}: {}", path, error.what()));
        }
    }
}

}  // namespace Plix
