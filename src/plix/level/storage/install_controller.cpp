/*
 * Tells an installation, an update and a continued version apart by the saved list of versions,
 * and removes bundles that an edit version has made stale. Init has to read that list before
 * SessionActivities adds the running version to it, or a first start would look like a continued
 * one. The saved edit version links the two jobs: a new version resets it to the shipped one, and
 * the deletions set it to the remote one.
 */
#include "plix/level/storage/install_controller.h"

#include "engine/runtime/device.h"
#include "engine/storage/files.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/level/storage/level_files.h"
#include "plix/services/game_data.h"
#include "plix/services/log/logger.h"
#include "plix/services/strings.h"
#include "plix/services/timer.h"

namespace Plix {

void InstallController::Init() {
    DetermineVersionStatus();
    SessionActivities();
}

void InstallController::DetermineVersionStatus() {
    const std::string& version = Device::Get().version;
    versionList = UserData::GetAllVersions();
    isOldUser = !versionList.empty();

    if (!isOldUser) {
        versionStatus = VersionStatus::Install;
        Logger::Log(LogTopic::VERSION, "User installs fist time with the version: " + version);
        UserData::RegularLevel.Set(0);
        UserData::FirstInstallTime.Set(Timer::GetCurrentTime());
        BeginVersion();
    } else if (versionList.back() == version) {
        // Only the last entry counts: after 1.0 and 1.1, a start of 1.1 continues, while 1.2 or
        // 1.0 is an update.
        versionStatus = VersionStatus::Continue;
        Logger::Log(LogTopic::VERSION, "User continues to current version: " + version);
    } else {
        versionStatus = VersionStatus::Update;
        Logger::Log(LogTopic::VERSION, "User updates to a new version: " + version);
        BeginVersion();
    }
}

void InstallController::BeginVersion() const {
    UserData::LastVersionInstallTime.Set(Timer::GetCurrentTime());
    // SessionActivities adds 1 right after this, so the first session of a version is number 1.
    UserData::SessionCountThisVersion.Set(0);
    UserData::BundleEditVersion.Set(binaryBundleEditVersion);
}

void InstallController::SessionActivities() {
    UserData::SessionCountThisVersion.Add(1);
    UserData::SessionCountAllVersions.Add(1);
    UserData::AddVersion(Device::Get().version);
}

void InstallController::ControlForDeletePathBundles() {
    const RemoteValues& remote = GameData::Values();
    // Any difference counts, including a lower remote number.
    if (UserData::BundleEditVersion() == remote.PLIX_bundle_edit_version) return;
    Logger::Log(LogTopic::LEVEL, "There are some bundle updates");
    if (remote.PLIX_edited_bundle_IDs.empty()) return;

    for (const std::string& levelID : Split(remote.PLIX_edited_bundle_IDs, ",")) {
        // A refused id is skipped and the remaining ones are still handled.
        if (const auto path = LevelFiles::BundlePath(levelID)) DeleteFile(*path);
    }
    Logger::Log(LogTopic::LEVEL, remote.PLIX_edited_bundle_IDs + " : These bundles were updated");
    // Recorded after the loop, so an exception from a deletion leaves the version open for the
    // next call.
    UserData::BundleEditVersion.Set(remote.PLIX_bundle_edit_version);
}

void InstallController::DeleteAllBundles() {
    const std::string folder = Strings::LocalPaths::localBundles();
    Files::CreateFolder(folder);
    for (const std::string& path : Files::List(folder)) DeleteFile(path);
    UserData::BundleEditVersion.Set(GameData::Values().PLIX_bundle_edit_version);
}

void InstallController::DeleteFile(const std::string& path) { Files::Delete(path); }

void DirectoryCreator::Init() {
    using namespace Strings::LocalPaths;
    for (const std::string& folder : {localLevelLists(), localBundles(), adminPath(), notificationPath()}) {
        Files::CreateFolder(folder);
    }
}

}  // namespace Plix
