#include "plix/level/mechanisms/level_download_mechanism.h"

#include "engine/core/format.h"
#include "engine/storage/files.h"
#include "engine/time/time.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/level/list/level_list_mechanism.h"
#include "plix/services/actions.h"

namespace Plix {

void LevelDownloadMechanism::OnEnable() {
    for (const auto* event : {&Actions::OnCalledToPrepareLevels, &Actions::OnLevelStart,
                              &Actions::OnRecursiveDownloadNeeded, &Actions::OnCorruptedFileFound}) {
        Listen(*event, {this, &LevelDownloadMechanism::OnDownloadRequired});
    }
    Listen(Actions::OnInternetStatusChanged, {this, &LevelDownloadMechanism::OnInternetStatusChanged});
    Listen(Actions::OnLevelOverriden, {this, &LevelDownloadMechanism::OnLevelOverriden});
    Listen(Actions::OnCorruptedFileDeleted, {&_levels, &LevelStage::Forget});
    Listen(Actions::OnRefreshLevelsForAdmin, {this, &LevelDownloadMechanism::OnRefreshLevelsForAdmin});
}

void LevelDownloadMechanism::OnInternetStatusChanged(bool isConnected) {
    isConnected ? OnDownloadRequired() : _levels.check.Clear();
}

void LevelDownloadMechanism::OnLevelOverriden() {
    _levels.check.Clear();
    OnDownloadRequired();
}

void LevelDownloadMechanism::OnRefreshLevelsForAdmin() {
    _levels = {};
    OnDownloadRequired();
}

void LevelDownloadMechanism::OnDownloadRequired() {
    if (!LevelListMechanism::Instance()->isRegularLevelListReady) return;
    _levels.check.Clear();
    if (!IsDownloadPossible()) return;
    FillCheck();
    for (const std::string& levelID : _levels.check.Snapshot()) DownloadLevelIfNecessary(levelID);
}

void LevelDownloadMechanism::FillCheck() {
    for (const std::string& levelID : LevelListMechanism::Instance()->GetLevelIDsAhead(FutureRegularLevelCount)) {
        if (!levelID.empty()) _levels.check.Add(levelID);
    }
}

void LevelDownloadMechanism::DownloadLevelIfNecessary(const std::string& levelID) {
    const auto localPath = LevelFiles::BundlePath(levelID);
    if (!localPath) return;
    if (Files::Exists(*localPath)) return _levels.inProgress.Remove(levelID);
    if (_levels.inProgress.Contains(levelID)) return;
    _levels.inProgress.Add(levelID);
    StartSequence(DownloadLevel(levelID, *localPath));
}

Sequence LevelDownloadMechanism::DownloadLevel(std::string levelID, std::string localPath) {
    UserData::IncreaseAWSLevelDownloadCounter(DownloadCounter::kRequests);
    const SequenceHandle softTimeout = StartSequence(GiveUpAfterSoftTimeout(levelID));
    DownloadInfo download = co_await AWSController::Instance()->DownloadFile(LevelFiles::StorageKey(levelID), true);
    softTimeout.Stop();

    if (download.result == DownloadResult::Success) {
        try {
            co_await Files::WriteBytesAsync(localPath, std::move(download.data));
        } catch (const FileError& error) {
            Logger::Log(LogType::Error, LogTopic::AWS, Format("Download cannot be stored: {}", error.what()));
            download.result = DownloadResult::Faulted;
        }
    }
    OnDownloadCompleted(levelID, download.result);
}

Sequence LevelDownloadMechanism::GiveUpAfterSoftTimeout(std::string levelID) {
    // An admin who speeds the game up does not speed up the network.
    co_await (Time::TimeScale() > 1 ? WaitForSecondsRealtime(SoftTimeout) : WaitForSeconds(SoftTimeout));
    Logger::Log(LogTopic::AWS,
                Format("Download is cancelled because of soft timeout for: {}.", LevelFiles::StorageKey(levelID)));
    OnDownloadCompleted(levelID, DownloadResult::SoftTimeOut);
}

void LevelDownloadMechanism::OnDownloadCompleted(const std::string& levelID, DownloadResult result) {
    UserData::IncreaseAWSLevelDownloadCounter(static_cast<int>(result));
    _levels.inProgress.Remove(levelID);
    if (result != DownloadResult::Success) return RecursiveDownload(levelID);
    _levels.completed.Add(levelID);
    Actions::OnDownloadCompleted();
}

void LevelDownloadMechanism::RecursiveDownload(const std::string& failedLevelId) {
    if (_recursiveDownloadAttempts.TryAgain(failedLevelId)) Actions::OnRecursiveDownloadNeeded();
}

}  // namespace Plix
