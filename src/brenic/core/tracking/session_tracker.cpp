/*
 * Splits foreground time into subsessions, sessions and user days, and reports the milestones to
 * analytics. Init loads the stored values, opens a subsession and then subscribes to scene, pause
 * and clock events. From there AddTime raises the running lengths in memory, a pause writes them
 * to Prefs, and a resume measures the gap and decides whether a new session begins. A new session
 * moves the old one into the "previous" fields before overwriting it, and is also the point where
 * a new user day is noticed. The public getters mostly read the shared Sessions object.
 */
#include "brenic/core/tracking/session_tracker.h"

#include <algorithm>

#include "brenic/core/listener_control_extensions.h"
#include "brenic/core/log.h"
#include "brenic/core/periodic_updater.h"
#include "brenic/core/tracking/app_pause_tracker.h"
#include "brenic/core/tracking/weekday_statistics.h"
#include "brenic/core/utilities/stored_time.h"
#include "brenic/data/analytics/analytics.h"
#include "engine/core/static.h"
#include "engine/math/math.h"
#include "engine/scene/scenes.h"

namespace Kleb::Brenic::Core {
namespace {

using GameData::Analytics;

// These strings are the storage format. Renaming one orphans the values of existing installations,
// and without the session start key Load would take the user for a new one.
constexpr std::string_view kFirstOpenKey = "BRX.FirstOpen";
constexpr std::string_view kSessionStartKey = "BRX.LastSessionDateTime";
constexpr std::string_view kSessionLengthKey = "BRX.KilledSessionLength";
constexpr std::string_view kPreviousStartKey = "BRX.OlderSessionDateTime";
constexpr std::string_view kPreviousLengthKey = "BRX.OlderSessionLength";
constexpr std::string_view kSubsessionEndKey = "BRX.AppKillDateTime";
constexpr std::string_view kDailyTimeKey = "BRX.DailyTimeSpent";
constexpr std::string_view kTotalTimeKey = "BRX.TotalTimeSpent";
constexpr std::string_view kSessionCountKey = "BRX.SessionCount";
constexpr std::string_view kActiveDayCountKey = "BRX.ActiveDayCount";
constexpr std::string_view kLastUserDayKey = "BRX.LastUserDay";
constexpr std::string_view kLastSceneKey = "BRX.Session.LastScene";

// Counted in user days since the first open. The event needs a session that begins on exactly such
// a day: after a visit on day 2 and the next on day 4, retention_3 is not sent.
constexpr int kRetentionDays[] = {1, 3, 7, 14, 30, 60, 90, 180};
constexpr int kFirstWeekDays = 7;
constexpr int kActiveDayMinutes[] = {15, 60};
constexpr float kClockInterval = 1;
// The reports count their days in this zone.
constexpr int kReportingUtcOffsetHours = 3;

// The working copy of the stored values. The session, daily and total lengths run ahead of Prefs
// between two pauses.
struct Sessions {
    DateTime firstOpen;
    DateTime sessionStart;
    DateTime previousSessionStart;
    DateTime subsessionStart;
    DateTime previousSubsessionEnd;
    float sessionLength = 0;
    float previousSessionLength = 0;
    float subsessionLength = 0;
    float lastBackgroundLength = 0;
    float dailyTimeSpent = 0;
    float totalTimeSpent = 0;
    bool isNewSession = false;
    bool isFirstSessionToday = false;
    bool isFirstSessionEver = false;
    int daysSinceFirstOpen = 0;
    Event<> onSessionStart;

    void Load();
    void StartSubsession();
    void EndSubsession();
    void ResetSession();
    void SetRecentSessionFlags();
    void CheckDailyActivity();
};

Sessions& State() { return Static<Sessions>(); }

int Increment(std::string_view key) {
    Prefs::SetInt(key, Prefs::GetInt(key) + 1);
    return Prefs::GetInt(key);
}

void RecordScene(const SceneInfo& scene) { Prefs::SetString(kLastSceneKey, scene.name); }

void Sessions::Load() {
    // A missing session start marks the first run. The remaining fields keep their defaults, and
    // ResetSession stores the first session start soon after.
    if (!Prefs::HasKey(kSessionStartKey)) return StoreTime(kFirstOpenKey, firstOpen = DateTime::UtcNow());
    firstOpen = LoadTime(kFirstOpenKey);
    sessionStart = LoadTime(kSessionStartKey);
    sessionLength = Prefs::GetFloat(kSessionLengthKey);
    previousSessionStart = LoadTime(kPreviousStartKey);
    previousSessionLength = Prefs::GetFloat(kPreviousLengthKey);
    dailyTimeSpent = Prefs::GetFloat(kDailyTimeKey);
    totalTimeSpent = Prefs::GetFloat(kTotalTimeKey);
}

void Sessions::StartSubsession() {
    previousSubsessionEnd = LoadTime(kSubsessionEndKey);
    const DateTime now = DateTime::UtcNow();
    const double secondsAway = (now - previousSubsessionEnd).TotalSeconds();
    // A gap of exactly 1800 seconds still continues the session. So does a negative one, which
    // appears when the device clock was set back.
    isNewSession = secondsAway > SessionTracker::SESSION_RESET_TIME_SECONDS;
    Log::Info(Tag::DATA, isNewSession ? "Considering this subsession as a new session"
                                      : "Starting a new subsession in the same session");
    // Session start listeners are called in here. They already see the new isNewSession, but the
    // subsession fields below still hold their earlier values.
    if (isNewSession) ResetSession();
    subsessionLength = 0;
    subsessionStart = now;
    // With no earlier end on record the gap would be measured from the default date, so it counts
    // as 0.
    lastBackgroundLength = previousSubsessionEnd == DateTime() ? 0 : static_cast<float>(secondsAway);
}

void Sessions::EndSubsession() {
    // The seconds added by AddTime reach Prefs here, so what Load finds at the next start is the
    // state at the last pause, apart from values that ResetSession stored since.
    Prefs::SetFloat(kSessionLengthKey, sessionLength);
    Prefs::SetFloat(kDailyTimeKey, dailyTimeSpent);
    Prefs::SetFloat(kTotalTimeKey, totalTimeSpent);
    lastBackgroundLength = 0;
    StoreTime(kSubsessionEndKey, previousSubsessionEnd = DateTime::UtcNow());
}

void Sessions::ResetSession() {
    Analytics::SetUserProperty("sessionCount", Increment(kSessionCountKey));
    // False in the very first session, which has no predecessor to archive. The block must come
    // before the new start and the zero length are written, as it copies the old ones.
    if (Prefs::HasKey(kSessionStartKey)) {
        StoreTime(kPreviousStartKey, previousSessionStart = sessionStart);
        Prefs::SetFloat(kPreviousLengthKey, previousSessionLength = sessionLength);
        // The length goes over in minutes: 720 seconds are recorded as 12.
        WeekdayStatistics::Record(previousSessionStart, ToInt(previousSessionLength / 60));
        // The shift can change the day: a session that began at 22:30 UTC is reported under the
        // next date, at 01:30.
        Analytics::SetUserProperty("lastSessionTime",
                                   previousSessionStart.AddHours(kReportingUtcOffsetHours).ToText("yyyyMMdd"));
    }
    StoreTime(kSessionStartKey, sessionStart = DateTime::UtcNow());
    // Stored at once, so that a run ending without a pause does not leave the old session's length
    // beside the new start.
    Prefs::SetFloat(kSessionLengthKey, sessionLength = 0);
    SetRecentSessionFlags();
    CheckDailyActivity();
    SafeInvoke(onSessionStart);
}

void Sessions::SetRecentSessionFlags() {
    // The previous start is first written when the second session begins, so its absence
    // identifies the first. ResetSession must therefore archive before it calls this.
    isFirstSessionEver = !Prefs::HasKey(kPreviousStartKey);
    // Compares UTC calendar dates. Sessions at 23:50 and 00:30 fall on different dates, though
    // they may share one user day.
    isFirstSessionToday = isFirstSessionEver || previousSessionStart.Date() != sessionStart.Date();
    daysSinceFirstOpen = isFirstSessionEver ? 0 : (sessionStart - firstOpen).Days();
}

void Sessions::CheckDailyActivity() {
    // Whole 24-hour spans since the first open. After a first open at 10:00, a session at 09:00
    // the next morning is still day 0, and one at 11:00 is day 1.
    const int day = daysSinceFirstOpen = (sessionStart - firstOpen).Days();
    // The default of -1 lets day 0 count as an active day. A day that was already counted, or an
    // earlier one after a clock change, stops here.
    if (Prefs::GetInt(kLastUserDayKey, -1) >= day) return;
    const int activeDays = Increment(kActiveDayCountKey);
    Log::Info(Tag::DATA, Format("User's active day count changed: {}", activeDays));
    // The daily time restarts only when a session begins on a new user day. A session that runs
    // across the boundary keeps adding to the old count.
    Prefs::SetFloat(kDailyTimeKey, dailyTimeSpent = 0);
    Prefs::SetInt(kLastUserDayKey, day);
    if (std::ranges::count(kRetentionDays, day)) Analytics::LogEvent(Format("retention_{}", day));
    if (day <= kFirstWeekDays)
        Analytics::LogEvent("first_week_daily_login", {{"day", day}, {"active_day", activeDays}});
}

}  // namespace

void SessionTracker::Init() {
    State().Load();
    State().StartSubsession();
    // Needed when the run continues a stored session, since ResetSession did not set the flags
    // then. After a new session it repeats the same result.
    State().SetRecentSessionFlags();
    // Read before RecordScene replaces it with this run's scene. It holds the last scene's name,
    // or the pause reasons if the earlier run ended during an internal pause.
    if (Prefs::HasKey(kLastSceneKey))
        Analytics::LogEvent("user_force_quit", {{"screen", Prefs::GetString(kLastSceneKey)}});
    RecordScene(Scenes::Active());
    Scenes::Loaded() += &RecordScene;
    AppPauseTracker::AddPersistentPauseStateChangedListener(&OnPauseStateChanged);
    PeriodicUpdater::AddPeriodicUpdateListener(&AddTime, kClockInterval);
}

void SessionTracker::OnPauseStateChanged(bool paused) {
    if (paused) {
        State().EndSubsession();
        // Overwrites the scene name while something of the application's own is in front. The
        // resume branch puts the active scene back.
        if (AppPauseTracker::IsPausedInternally())
            Prefs::SetString(kLastSceneKey, FlagNames(AppPauseTracker::PauseReason()));
    } else {
        RecordScene(Scenes::Active());
        State().StartSubsession();
    }
}

void SessionTracker::AddTime(float seconds) {
    Sessions& state = State();
    const float dailyBefore = state.dailyTimeSpent;
    state.subsessionLength += seconds;
    state.sessionLength += seconds;
    state.dailyTimeSpent += seconds;
    state.totalTimeSpent += seconds;
    for (const int minutes : kActiveDayMinutes) {
        const auto limit = static_cast<float>(minutes * 60);
        // Fires on the step that crosses the limit: from 899.5 to 900.5 seconds sends
        // Active_Day_15, and the next step does not, as dailyBefore is then past 900.
        if (dailyBefore < limit && state.dailyTimeSpent >= limit) Analytics::LogEvent(Format("Active_Day_{}", minutes));
    }
}

DateTime SessionTracker::FirstOpen() { return State().firstOpen; }
DateTime SessionTracker::SessionStart() { return State().sessionStart; }
DateTime SessionTracker::PreviousSessionStart() { return State().previousSessionStart; }
DateTime SessionTracker::SubsessionStart() { return State().subsessionStart; }
DateTime SessionTracker::PreviousSubsessionEnd() { return State().previousSubsessionEnd; }
float SessionTracker::SessionLength() { return State().sessionLength; }
float SessionTracker::PreviousSessionLength() { return State().previousSessionLength; }
float SessionTracker::SubsessionLength() { return State().subsessionLength; }
float SessionTracker::LastBackgroundLength() { return State().lastBackgroundLength; }
float SessionTracker::DailyTimeSpent() { return State().dailyTimeSpent; }
float SessionTracker::TotalTimeSpent() { return State().totalTimeSpent; }
bool SessionTracker::IsNewSession() { return State().isNewSession; }
bool SessionTracker::IsFirstSessionToday() { return State().isFirstSessionToday; }
bool SessionTracker::IsFirstSessionEver() { return State().isFirstSessionEver; }
int SessionTracker::DaysSinceFirstOpen() { return State().daysSinceFirstOpen; }

void SessionTracker::AddSessionStartListener(Action listener) { State().onSessionStart += std::move(listener); }
void SessionTracker::RemoveSessionStartListener(const Action& listener) { State().onSessionStart -= listener; }

// Both counters live in Prefs alone and are written as they change, so there is no copy in
// Sessions to keep in step.
int SessionTracker::GetSessionCount() { return Prefs::GetInt(kSessionCountKey); }
int SessionTracker::GetActiveDayCount() { return Prefs::GetInt(kActiveDayCountKey); }
int SessionTracker::GetAvgSessionStartMinute(DayOfWeek day) { return WeekdayStatistics::AverageStartMinute(day); }
int SessionTracker::GetTotalAvgSessionStartMinute() { return WeekdayStatistics::TotalAverageStartMinute(); }

std::string SessionTracker::GetServiceLog() {
    return Format("first open: {}\nprevious session start: {}\nsession start: {}", FirstOpen(), PreviousSessionStart(),
                  SessionStart()) +
           Format("\nprevious session length: {}\nsession length: {}", PreviousSessionLength(), SessionLength()) +
           Format("\ndaily time spent: {}\ntotal time spent: {}", DailyTimeSpent(), TotalTimeSpent()) +
           Format("\nprevious subsession end:  {}\ncurrent subsession start: {}", PreviousSubsessionEnd(),
                  SubsessionStart()) +
           Format("\ncurrent subsession length: {}\nlast background length: {}", SubsessionLength(),
                  LastBackgroundLength()) +
           Format("\nnew session: {}\nfirst session today: {}", IsNewSession(), IsFirstSessionToday()) +
           Format("\nfirst session ever: {}\ndays since first open: {}", IsFirstSessionEver(), DaysSinceFirstOpen()) +
           Format("\nactive day count: {}\nsession count: {}", GetActiveDayCount(), GetSessionCount()) +
           Format("\nlast scene: {}", Prefs::GetString(kLastSceneKey)) + WeekdayStatistics::GetServiceLog();
}

}  // namespace Kleb::Brenic::Core
