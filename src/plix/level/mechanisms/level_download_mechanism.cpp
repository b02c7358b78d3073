/*
 * Brings the bundles of the coming levels onto the device. Various events lead to one look at the
 * levels ahead, which starts a sequence for each one that has no file, no transfer under way and
 * no retry to wait for. The sequence watches its transfer, stores the bytes and reports the
 * result. A failure sets a delayed retry, whose end raises an event that leads back to the same
 * look. `_levels` and `_retryAt` are what keep these paths from fetching a level twice at once.
 */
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
    Listen(Actions::OnCorruptedFileDeleted, {this, &LevelDownloadMechanism::OnCorruptedFileDeleted});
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
    // The levels may now come from elsewhere: what failed before says nothing of them, and they are fetched at once.
    _levels = {};
    _failed.Clear();
    _retryAt.clear();
    OnDownloadRequired();
}

void LevelDownloadMechanism::OnCorruptedFileDeleted(const std::string& levelID) {
    _levels.Forget(levelID);
    _failed.Remove(levelID);
}

void LevelDownloadMechanism::OnDownloadRequired() {
    if (!LevelListMechanism::Instance()->isRegularLevelListReady) return;
    // Cleared before the test below, so that the list is left empty, not stale, when no download
    // is possible.
    _levels.check.Clear();
    if (!IsDownloadPossible()) return;
    FillCheck();
    // Walks a snapshot, so changes to the list during the loop do not disturb it.
    for (const std::string& levelID : _levels.check.Snapshot()) DownloadLevelIfNecessary(levelID);
}

void LevelDownloadMechanism::FillCheck() {
    for (const std::string& levelID : LevelListMechanism::Instance()->GetLevelIDsAhead(FutureRegularLevelCount)) {
        if (!levelID.empty()) _levels.check.Add(levelID);
    }
}

void LevelDownloadMechanism::DownloadLevelIfNecessary(const std::string& levelID, bool isAskedFor) {
    const auto localPath = LevelFiles::BundlePath(levelID);
    if (!localPath) return;
    if (Files::Exists(*localPath)) return _levels.inProgress.Remove(levelID);
    // A player's request skips the wait for a retry, but not the check for a running transfer.
    if (_levels.inProgress.Contains(levelID) || (!isAskedFor && WaitsForItsRetry(levelID))) return;
    // A `RetryLater` still waiting for this level will then find no time of its own to remove.
    _retryAt.erase(levelID);
    // Marked before the sequence starts, so another event cannot begin a second transfer.
    _levels.inProgress.Add(levelID);
    StartSequence(DownloadLevel(levelID, *localPath));
}

void LevelDownloadMechanism::DownloadAskedFor(const std::string& levelID) {
    const auto localPath = LevelFiles::BundlePath(levelID);
    // These checks precede the counter, so a request that cannot lead to a transfer is not counted
    // as a retry.
    if (!localPath || Files::Exists(*localPath) || IsDownloading(levelID) || !IsDownloadPossible()) return;
    Logger::Log(LogTopic::AWS, "Download is asked for by the player: " + LevelFiles::StorageKey(levelID));
    UserData::IncreaseAWSLevelDownloadCounter(DownloadCounter::kRetries);
    DownloadLevelIfNecessary(levelID, true);
}

bool LevelDownloadMechanism::WaitsForItsRetry(const std::string& levelID) const {
    const auto found = _retryAt.find(levelID);
    return found != _retryAt.end() && Time::RealtimeSinceStartup() < found->second;
}

namespace {

/// Whether the download ended, as opposed to having received nothing for the soft time-out.
Task<bool> EndsOrKeepsComing(Future<DownloadInfo> download, std::shared_ptr<DownloadWatch> watch) {
    // An admin who speeds the game up does not speed up the network.
    const auto now = [] { return Time::TimeScale() > 1 ? Time::UnscaledNow() : Time::Now(); };
    // The clock measures silence, not the whole transfer. Each change in the byte count restarts
    // it, so a slow download goes on for as long as something keeps arriving within `SoftTimeout`.
    float lastByteAt = now();
    std::size_t received = 0;
    co_await WaitUntil([&] {
        if (download.IsDone()) return true;
        if (const std::size_t more = watch->Received(); more != received) {
            received = more;
            lastByteAt = now();
        }
        return now() - lastByteAt >= LevelDownloadMechanism::SoftTimeout;
    });
    // Asked afresh, so a download that has finished counts as ended even if the time-out is
    // reached too.
    co_return download.IsDone();
}

}  // namespace

Sequence LevelDownloadMechanism::DownloadLevel(std::string levelID, std::string localPath) {
    UserData::IncreaseAWSLevelDownloadCounter(DownloadCounter::kRequests);
    const std::string key = LevelFiles::StorageKey(levelID);
    const auto watch = std::make_shared<DownloadWatch>();
    Future<DownloadInfo> pending = StartTask(this, AWSController::Instance()->DownloadFile(key, true, watch));
    if (!co_await EndsOrKeepsComing(pending, watch)) {
        // Broken off, so that its retry is the level's only transfer.
        watch->Cancel();
        Logger::Log(LogTopic::AWS, Format("Download is cancelled because of soft timeout for: {}.", key));
        co_return OnDownloadCompleted(levelID, DownloadResult::SoftTimeOut);
    }

    DownloadInfo download = std::move(pending).Take();
    if (download.result == DownloadResult::Success) {
        try {
            co_await Files::WriteBytesAsync(localPath, std::move(download.data));
        } catch (const FileError& error) {
            Logger::Log(LogType::Error, LogTopic::AWS, Format("Download cannot be stored: {}", error.what()));
            // A bundle that arrived but could not be written counts as a failed download, and so
            // takes the same path to a retry.
            download.result = DownloadResult::Faulted;
        }
    }
    OnDownloadCompleted(levelID, download.result, download.retryAfter);
}

void LevelDownloadMechanism::OnDownloadCompleted(const std::string& levelID, DownloadResult result, float retryAfter) {
    // The result's number selects the counter, so renumbering `DownloadResult` would change which
    // one is raised.
    UserData::IncreaseAWSLevelDownloadCounter(static_cast<int>(result));
    // Has to go on failure too, or `DownloadLevelIfNecessary` would refuse the retry as already
    // running.
    _levels.inProgress.Remove(levelID);
    _failed.Remove(levelID);
    if (result != DownloadResult::Success) {
        _failed.Add(levelID);
        return RecursiveDownload(levelID, retryAfter);
    }
    _levels.completed.Add(levelID);
    Actions::OnDownloadCompleted();
}

void LevelDownloadMechanism::RecursiveDownload(const std::string& failedLevelId, float retryAfter) {
    // Once the attempts are used up no wait is set, so a later event may still start the download.
    if (!_recursiveDownloadAttempts.TryAgain(failedLevelId)) return;
    const int retry = _recursiveDownloadAttempts.Count(failedLevelId);
    // The server's wait is followed only when it is above zero and no longer than
    // `LongestRetryAfter`; otherwise the table decides. Retry 1 reads `RetryDelays[0]`, so the
    // table needs an entry for each attempt allowed.
    const bool isAsked = retryAfter > 0 && retryAfter <= LongestRetryAfter;
    const float seconds = isAsked ? retryAfter : RetryDelays[retry - 1];
    Logger::Log(LogTopic::AWS, Format("Recursive download({}) waits {} s{} for: {}", retry, seconds,
                                      isAsked ? ", as the server asked," : "", LevelFiles::StorageKey(failedLevelId)));
    StartSequence(RetryLater(failedLevelId, seconds));
}

Sequence LevelDownloadMechanism::RetryLater(std::string levelID, float seconds) {
    // The time also identifies this wait. Say it ends at 130, but the player asks for the level,
    // which fails again and is set to wait until 170: waking at 130, this sequence finds 170 and
    // leaves it in place.
    const double at = Time::RealtimeSinceStartup() + seconds;
    _retryAt[levelID] = at;
    co_await WaitForSecondsRealtime(seconds);
    // The wait is over, unless the level has been fetched and has failed again since.
    if (const auto found = _retryAt.find(levelID); found != _retryAt.end() && found->second == at) {
        _retryAt.erase(found);
    }
    // Raised even when a newer wait is set; the look that follows skips that level until its time
    // comes.
    Actions::OnRecursiveDownloadNeeded();
}

}  // namespace Plix
