/*
 * Builds the paths and storage folders of level bundles, and turns away ids that are not plain
 * file names before they become part of a path.
 */
#include "plix/level/storage/level_files.h"

#include <set>

#include "engine/core/format.h"
#include "engine/core/static.h"
#include "engine/storage/files.h"
#include "plix/services/log/logger.h"
#include "plix/services/platform_detect.h"
#include "plix/services/strings.h"

namespace Plix::LevelFiles {
namespace {

struct Refused {
    std::set<std::string> ids;
};

}  // namespace

std::optional<std::string> BundlePath(const std::string& levelID) {
    if (Files::IsPlainName(levelID)) {
        return Strings::LocalPaths::localBundles() + levelID + Strings::Extensions::bundleExtension;
    }
    // The insertion succeeds only for an id not met before, which keeps a repeated one from
    // filling the log.
    if (Static<Refused>().ids.insert(levelID).second) {
        Logger::Log(LogType::Warning, LogTopic::LEVEL, Format("Level id is refused: \"{}\"", levelID));
    }
    return std::nullopt;
}

bool HasBundle(const std::string& levelID) {
    const auto path = BundlePath(levelID);
    // A refused id counts as a bundle that is not there.
    return path && Files::Exists(*path);
}

std::string GetDirectoryForAWS() {
    return PlatformDetect::IsIOS() ? Strings::AwsPaths::AWSIosBundle() : Strings::AwsPaths::AWSAndroidBundle();
}

}  // namespace Plix::LevelFiles
