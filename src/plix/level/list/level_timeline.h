#pragma once

#include <string>
#include <vector>

#include "engine/time/date_time.h"
#include "plix/plix.h"

namespace Plix {

/// One release: from that date on, so many levels of the list can be played.
struct LevelTimelineInfo {
    std::string activationDate;
    int levelCount = 0;

    /// In local time. Only a zone offset is converted; "Z" is not, so a release comes at the same hour everywhere.
    /// What is not a date gives the start of the calendar.
    DateTime GetActivationDateTime() const;

    void DescribeJson(auto& fields) {
        fields("activationDate", activationDate);
        fields("levelCount", levelCount);
    }
};

/// The releases, in any order.
struct RegularLevelTimeline {
    std::vector<LevelTimelineInfo> regularLevelTimeline;

    /// The latest release that has come; else the first of the timeline; else one that limits nothing.
    LevelTimelineInfo GetCurrentTimelineInfo(DateTime now) const;
    /// The start of the calendar when no release lies ahead.
    DateTime GetNextFutureDate(DateTime now) const;

    void DescribeJson(auto& fields) { fields("regularLevelTimeline", regularLevelTimeline); }
};

struct NextUpdateAvailabilityInfo {
    /// Until the next release; both are 0 when none lies ahead.
    int remainingDays = 0;
    int remainingHours = 0;
    /// A release has come since the list was taken in.
    bool isAvailable = false;
};

}  // namespace Plix
