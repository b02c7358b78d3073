#pragma once

#include <string>

#include "brenic/brenic.h"
#include "engine/core/delegate.h"
#include "engine/time/date_time.h"

namespace Kleb::Brenic::Core {

/// Keeps the books on how the application is used. A subsession is one stay in the foreground; a session is a run of
/// them with no more than half an hour in between; a user day is 24 hours counted from the first start.
/// Times are UTC, and lengths are seconds in the foreground.
class SessionTracker {
public:
    static constexpr int SESSION_RESET_TIME_SECONDS = 1800;

    static void Init();

    static DateTime FirstOpen();
    static DateTime SessionStart();
    static DateTime PreviousSessionStart();
    static DateTime SubsessionStart();
    static DateTime PreviousSubsessionEnd();
    static float SessionLength();
    static float PreviousSessionLength();
    static float SubsessionLength();
    static float LastBackgroundLength();
    static float DailyTimeSpent();
    static float TotalTimeSpent();

    /// This stay began a new session.
    static bool IsNewSession();
    /// By the calendar, not by user days.
    static bool IsFirstSessionToday();
    static bool IsFirstSessionEver();
    static bool IsFirstOpen() { return IsFirstSessionEver() && IsNewSession(); }
    static int DaysSinceFirstOpen();

    static int GetSessionCount();
    static int GetActiveDayCount();
    static int GetTotalDayCount() { return GetActiveDayCount(); }
    /// The minute of the day at which sessions start, weighted by their length; 0 without any.
    static int GetAvgSessionStartMinute(DayOfWeek day);
    /// The same over the whole week; the present minute without any.
    static int GetTotalAvgSessionStartMinute();

    /// A session that begins during start-up comes too early for most listeners, which ask IsNewSession instead.
    static void AddSessionStartListener(Action listener);
    static void RemoveSessionStartListener(const Action& listener);

    static std::string GetServiceLog();

private:
    static void OnPauseStateChanged(bool paused);
    static void AddTime(float seconds);
};

}  // namespace Kleb::Brenic::Core
