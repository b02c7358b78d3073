#pragma once

#include <string>

#include "brenic/core/tracking/pause_reason.h"
#include "brenic/data/analytics/event_param.h"
#include "brenic/data/trackers/revenue_tracker.h"

namespace Kleb::Brenic::GameData {

/// Gathers a session's revenue, its time in ads and levels, and its frame rate, and sends them as "Session_Summary"
/// when the next session starts. All of it is stored at once, since a session may span several runs.
class SessionSummarizer {
public:
    static void Init();
    static std::string GetServiceLog();

private:
    static void AddSessionRevenue(RevenueType type, float revenue);
    static void AddLevelDuration(const EventParams& eventParams);
    static void CalculateAdDuration(PauseReason pauseReason, bool isAdded);
    static void SavePerformanceMetrics(bool isStable);
    static void LogSummary();
};

}  // namespace Kleb::Brenic::GameData
