#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "plix/level/storage/level_files.h"
#include "plix/services/log/logger.h"

namespace Plix {

/// Level ids, each at most once, in the order in which they were added.
class LevelIDList {
public:
    /// Logs an id that is already there.
    void Add(const std::string& levelID) {
        if (!Contains(levelID)) return _ids.push_back(levelID);
        Logger::Log(LogTopic::AWS, "Level is already in the list: " + LevelFiles::StorageKey(levelID));
    }
    void Remove(const std::string& levelID) { std::erase(_ids, levelID); }
    void Clear() { _ids.clear(); }

    bool Contains(const std::string& levelID) const { return std::ranges::find(_ids, levelID) != _ids.end(); }
    /// A copy, since working on a level may change the list.
    std::vector<std::string> Snapshot() const { return _ids; }

private:
    std::vector<std::string> _ids;
};

/// Where the levels stand in one stage of the pipeline.
struct LevelStage {
    /// Wanted by the last look ahead.
    LevelIDList check;
    LevelIDList inProgress;
    LevelIDList completed;

    void Forget(const std::string& levelID) {
        for (LevelIDList* list : {&check, &inProgress, &completed}) list->Remove(levelID);
    }
};

}  // namespace Plix
