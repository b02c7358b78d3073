#pragma once

#include "plix/level/mechanisms/download_attempts.h"
#include "plix/level/mechanisms/level_id_list.h"
#include "plix/level/storage/aws_controller.h"
#include "plix/services/hub_event.h"

namespace Plix {

/// Keeps the bundles of the levels ahead of the player on the device. It looks again whenever what lies ahead may have
/// changed, and a few times after a level's download has failed or stalled.
class LevelDownloadMechanism : public HubListener {
public:
    static constexpr int FutureRegularLevelCount = 10;
    /// After this many seconds a download counts as failed, though it goes on and may still deliver.
    static constexpr float SoftTimeout = 30;
    /// The retries of one level in a run.
    static constexpr int MaxRecursiveDownloadAttempt = 3;

protected:
    void OnEnable() override;

private:
    void OnDownloadRequired();
    void OnInternetStatusChanged(bool isConnected);
    void OnLevelOverriden();
    void OnRefreshLevelsForAdmin();

    void FillCheck();
    void DownloadLevelIfNecessary(const std::string& levelID);
    Sequence DownloadLevel(std::string levelID, std::string localPath);
    Sequence GiveUpAfterSoftTimeout(std::string levelID);
    void OnDownloadCompleted(const std::string& levelID, DownloadResult result);
    void RecursiveDownload(const std::string& failedLevelId);

    LevelStage _levels;
    DownloadAttempts _recursiveDownloadAttempts{"Recursive download", MaxRecursiveDownloadAttempt,
                                                DownloadCounter::kRetries};
};

}  // namespace Plix
