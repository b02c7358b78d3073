#pragma once

#include <map>

#include "plix/level/mechanisms/download_attempts.h"
#include "plix/level/mechanisms/level_id_list.h"
#include "plix/level/storage/aws_controller.h"
#include "plix/services/hub_event.h"

namespace Plix {

/// Keeps the bundles of the levels ahead of the player on the device. It looks again whenever what lies ahead may have
/// changed, and a few times, each later than the one before, after a level's download has failed or stalled; until
/// then a look leaves that level alone. A level that the player waits for is fetched whenever nothing is fetching it.
class LevelDownloadMechanism : public HubListener, public SingleInstance<LevelDownloadMechanism> {
public:
    static constexpr int FutureRegularLevelCount = 10;
    /// After this many seconds without a byte a download counts as failed, and is broken off.
    static constexpr float SoftTimeout = 30;
    /// The retries of one level in a run.
    static constexpr int MaxRecursiveDownloadAttempt = 3;
    /// Real seconds before each of them, so that a short outage is waited out and not run into.
    static constexpr float RetryDelays[MaxRecursiveDownloadAttempt] = {2, 8, 30};
    /// A server's Retry-After up to this many seconds is waited instead; a longer one is not.
    static constexpr float LongestRetryAfter = 180;

    /// The player waits for the level: it is fetched now, whatever its retries, unless it is on the device or on its
    /// way.
    void DownloadAskedFor(const std::string& levelID);
    bool IsDownloading(const std::string& levelID) const { return _levels.inProgress.Contains(levelID); }
    /// The level's last download in this run failed.
    bool HasFailed(const std::string& levelID) const { return _failed.Contains(levelID); }

protected:
    void OnCreate() override { SetInstance(this); }
    void OnEnable() override;

private:
    void OnDownloadRequired();
    void OnInternetStatusChanged(bool isConnected);
    void OnLevelOverriden();
    void OnRefreshLevelsForAdmin();
    void OnCorruptedFileDeleted(const std::string& levelID);

    void FillCheck();
    /// A look leaves a level alone while it waits for its retry; the player's request does not.
    void DownloadLevelIfNecessary(const std::string& levelID, bool isAskedFor = false);
    bool WaitsForItsRetry(const std::string& levelID) const;
    Sequence DownloadLevel(std::string levelID, std::string localPath);
    void OnDownloadCompleted(const std::string& levelID, DownloadResult result, float retryAfter = 0);
    void RecursiveDownload(const std::string& failedLevelId, float retryAfter);
    Sequence RetryLater(std::string levelID, float seconds);

    LevelStage _levels;
    LevelIDList _failed;
    /// The real time before which a failed level is left to its own retry.
    std::map<std::string, double> _retryAt;
    DownloadAttempts _recursiveDownloadAttempts{"Recursive download", MaxRecursiveDownloadAttempt,
                                                DownloadCounter::kRetries};
};

}  // namespace Plix
