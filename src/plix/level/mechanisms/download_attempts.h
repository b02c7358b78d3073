#pragma once

#include <map>
#include <string>

#include "plix/plix.h"

namespace Plix {

/// Whether the device is online. Logs when it is not.
bool IsDownloadPossible();

/// Counts how often each level has been fetched again in this run for one reason, and limits that.
class DownloadAttempts {
public:
    /// `label` begins the log lines, and `counter` is the DownloadCounter of the attempts that start.
    DownloadAttempts(const char* label, int limit, int counter) : _label(label), _limit(limit), _counter(counter) {}

    /// Whether the level may be fetched once more. Asking while offline does not count.
    bool TryAgain(const std::string& levelID);
    /// How often the level has been asked for.
    int Count(const std::string& levelID) const {
        const auto found = _counts.find(levelID);
        return found == _counts.end() ? 0 : found->second;
    }

private:
    const char* _label;
    int _limit;
    int _counter;
    std::map<std::string, int> _counts;
};

}  // namespace Plix
