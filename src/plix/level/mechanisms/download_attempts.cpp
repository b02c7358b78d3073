/*
 * Decides whether a level may be fetched again: the connection is checked first, then the level's
 * count is raised and compared with the limit.
 */
#include "plix/level/mechanisms/download_attempts.h"

#include "engine/core/format.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/level/storage/level_files.h"
#include "plix/services/internet_checker.h"
#include "plix/services/log/logger.h"

namespace Plix {

bool IsDownloadPossible() {
    if (InternetChecker::Instance()->isConnected) return true;
    Logger::Log(LogTopic::AWS, "Download is not possible. No internet connection.");
    return false;
}

bool DownloadAttempts::TryAgain(const std::string& levelID) {
    if (!IsDownloadPossible()) return false;
    // Raised before the limit is checked, so refused requests count too: with a limit of 2, the
    // third call logs 3 and returns false.
    const int count = ++_counts[levelID];
    const std::string key = LevelFiles::StorageKey(levelID);
    if (count > _limit) {
        Logger::Log(LogTopic::AWS,
                    Format("{}({}) is cancelled for: {}. Limit({}) is reached.", _label, count, key, _limit));
        return false;
    }
    Logger::Log(LogTopic::AWS, Format("{}({}) is started for: {}", _label, count, key));
    // Unlike the count for each level, this one leaves out refused attempts.
    UserData::IncreaseAWSLevelDownloadCounter(_counter);
    return true;
}

}  // namespace Plix
