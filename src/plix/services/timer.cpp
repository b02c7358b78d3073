/*
 * Keeps the game's time in several forms. The game clock is the device clock minus an optional
 * admin shift. Level and process clocks measure on it by storing a start date plus the seconds
 * already counted, and hub events connected in OnEnable start, pause and remove them. Stopwatches
 * instead add up frame time in UpdateAllTimers, and call back when their timeout is reached. Level
 * and process clocks are shared static state, while stopwatches belong to the Timer instance.
 * Internet time serves only to judge the device clock.
 */
#include "plix/services/timer.h"

#include <cmath>
#include <optional>

#include "engine/core/format.h"
#include "engine/net/http.h"
#include "engine/storage/prefs.h"
#include "engine/time/time.h"
#include "platform/deployment.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/gameplay/game_manager.h"
#include "plix/gameplay/gameplay_manager.h"
#include "plix/services/actions.h"
#include "plix/services/log/logger.h"
#include "plix/services/utility.h"

namespace Plix {
namespace {

// In seconds.
constexpr float kShortestTimeout = 0.1f;
// Readings come in tenths, so this merely separates zero, and anything negative, from 0.1 upwards.
constexpr float kShortestReading = 0.01f;
constexpr float kLongestLimitedReading = 999;
constexpr double kAutomaticTimeTolerance = 60;
constexpr float kInternetTimeTimeout = 100;

/// One level clock or process clock.
struct TimeAttribute {
    // Counts only while isActive is set; Start writes it anew for each run.
    DateTime startDate;
    /// The seconds of the runs that have ended.
    float time = 0;
    bool isActive = false;

    void Start() {
        // Starting a running clock keeps its start date, so repeated start events lose no time.
        if (!std::exchange(isActive, true)) startDate = Timer::GetCurrentUtcTime();
    }
    void Pause() {
        // Must come before isActive is cleared, because Seconds adds the current run only while
        // the clock is active. With 4 s stored and a run of 6 s, time becomes 10. Pausing a
        // stopped clock changes nothing.
        time = Seconds();
        isActive = false;
    }
    float Seconds() const {
        return time + (isActive ? static_cast<float>((Timer::GetCurrentUtcTime() - startDate).TotalSeconds()) : 0);
    }
    /// To a tenth of a second.
    float Reading(float whenTooShort) const {
        // 0.04 s becomes 0 and gives whenTooShort: 0 for level clocks, kNoTime for process clocks.
        const float rounded = Utility::GetSingleDigitFloat(Seconds());
        return rounded < kShortestReading ? whenTooShort : rounded;
    }
};

struct Clocks {
    std::map<TimeName, TimeAttribute> timeList;
    std::map<std::string, TimeAttribute> multipleTimeList;
};

auto& LevelClocks() { return Static<Clocks>().timeList; }
auto& ProcessClocks() { return Static<Clocks>().multipleTimeList; }

/// How far the admin panel has set the game clock off the real one, or nothing while it is not. The lives ask for the
/// time every frame.
struct ClockDifference : Prefs::Derived<std::optional<TimeSpan>> {};

std::optional<TimeSpan> ClockOverride() {
    return Static<ClockDifference>().Get(
        [] { return UserData::IsOverrideTime() ? std::optional<TimeSpan>(UserData::DifferenceTime()) : std::nullopt; });
}

// The difference is real time minus wanted time, hence the subtraction. Set to 13:00 at a real
// 10:00, it is -3 h, and at a real 10:05 the game reads 13:05.
DateTime Shifted(DateTime now) {
    const std::optional<TimeSpan> difference = ClockOverride();
    return difference ? now - *difference : now;
}

void LogNotFound(ApplicationTime key) { Logger::Log(LogTopic::TIME, Format("Timer with key '{}' not found.", key)); }

void ResetLevelTimes() {
    // The session outlasts levels, so its clock stays. An erased clock returns at zero and stopped
    // on its next use.
    std::erase_if(LevelClocks(), [](const auto& clock) { return clock.first != TimeName::SessionTime; });
}

void OnLevelStart() {
    ResetLevelTimes();
    Timer::StartTime(TimeName::LevelTotalTime);
    Timer::StartTime(TimeName::LevelPlayTime);
}

void OnLevelEnd() {
    Timer::PauseTime(TimeName::LevelTotalTime);
    Timer::PauseTime(TimeName::LevelPlayTime);
}

void Switch(TimeName from, TimeName to) {
    Timer::PauseTime(from);
    Timer::StartTime(to);
}

/// The clock that runs while the application is in front.
TimeName ForegroundClock() {
    const auto game = GameManager::Instance();
    return game && game->gameStatus == GameStatus::LevelPaused ? TimeName::LevelInGamePauseTime
                                                               : TimeName::LevelPlayTime;
}

bool IsZoomed() { return GameplayManager::Instance() && GameplayManager::Instance()->IsZoomed(); }

// Time away moves from the play or pause clock to the hold clock. LevelTotalTime is left running
// and so includes it.
void OnAppHoldStart() {
    Switch(ForegroundClock(), TimeName::LevelAppHoldOrAdTime);
    if (IsZoomed()) Timer::PauseTime(TimeName::LevelZoomTime);
}

void OnAppHoldEnd() {
    Switch(TimeName::LevelAppHoldOrAdTime, ForegroundClock());
    if (IsZoomed()) Timer::StartTime(TimeName::LevelZoomTime);
}

// Uses the unshifted device clock, so an admin's override does not affect the verdict. A failed
// request or an unreadable date ends as false, as does a gap of exactly 60 s.
Task<bool> CompareWithInternetTime() {
    try {
        const DateTime deviceTime = DateTime::UtcNow();
        const DateTime internetTime = co_await Timer::GetInternetTimeAsync();
        co_return std::abs((deviceTime - internetTime).TotalSeconds()) < kAutomaticTimeTolerance;
    } catch (const std::exception& error) {
        Logger::Log(LogTopic::INTERNET, Format("IsDeviceTimeAutomaticAsync: {}", error.what()));
        co_return false;
    }
}

}  // namespace

void Timer::OnEnable() {
    using enum TimeName;
    Listen(Actions::OnSessionStart, {this, &Timer::OnSessionStart});
    Listen(Actions::OnLevelStart, &OnLevelStart);
    Listen(Actions::OnLevelPause, [] { Switch(LevelPlayTime, LevelInGamePauseTime); });
    Listen(Actions::OnLevelResume, [] { Switch(LevelInGamePauseTime, LevelPlayTime); });
    Listen(Actions::OnAppHoldStart, &OnAppHoldStart);
    Listen(Actions::OnAppHoldEnd, &OnAppHoldEnd);
    Listen(Actions::OnLevelSuccess, &OnLevelEnd);
    Listen(Actions::OnLevelFail, &OnLevelEnd);
    Listen(Actions::OnZoomStart, [] { StartTime(LevelZoomTime); });
    Listen(Actions::OnZoomEnd, [] { PauseTime(LevelZoomTime); });
    Listen(Actions::OnProcessStarted, &StartMultipleTime);
    Listen(Actions::OnProcessFinished, &RemoveMultipleTime);
    // Process clocks have their own pair of hold events, apart from the pair that drives the level
    // clocks.
    Listen(Actions::OnAppHoldStartNoRestriction, {this, &Timer::OnAppHoldStartMultiple});
    Listen(Actions::OnAppHoldEndNoRestriction, {this, &Timer::OnAppHoldEndMultiple});
}

// A repeated session start resets neither: the clock keeps its time, and StartTimer refuses the
// key.
void Timer::OnSessionStart() {
    StartTime(TimeName::SessionTime);
    StartTimer(ApplicationTime::Session);
}

// The game clock.

DateTime Timer::GetCurrentTime() { return Shifted(DateTime::Now()); }

DateTime Timer::GetCurrentUtcTime() { return Shifted(DateTime::UtcNow()); }

void Timer::OverrideTime(DateTime date) {
    UserData::IsOverrideTime.Set(true);
    UserData::DifferenceTime.Set(DateTime::Now() - date);
    UserData::OverrideTime.Set(date);
}

void Timer::OverrideTimeWithDay(bool isNextDay) {
    const TimeSpan step = TimeSpan::FromDays(isNextDay ? 1 : -1);
    UserData::OverrideTime.Set((UserData::IsOverrideTime() ? UserData::OverrideTime() : DateTime::Now()) + step);
    // A step forward lowers the difference, as Shifted subtracts it: two steps to the next day
    // give -2 days. CancelOverrideTime zeroes it, so the next series of steps begins at the real
    // time.
    UserData::DifferenceTime.Set(UserData::DifferenceTime() - step);
    UserData::IsOverrideTime.Set(true);
}

void Timer::CancelOverrideTime() {
    UserData::IsOverrideTime.Set(false);
    UserData::DifferenceTime.Set(TimeSpan());
    UserData::OverrideTime.Set(DateTime::Now());
}

// Stopwatches.

void Timer::StartTimer(ApplicationTime key, float timeout, Action callback) {
    // A timeout of 0.1 s or less is stored as 0, and then the callback never runs.
    const Stopwatch stopwatch{0, timeout > kShortestTimeout ? timeout : 0, std::move(callback)};
    // A stopwatch already under this key stays as it is and the new callback is dropped; call
    // RemoveTimer first to restart one.
    if (!_timers.emplace(key, stopwatch).second) {
        Logger::Log(LogTopic::TIME, Format("Timer with key '{}' already exists.", key));
    }
}

float Timer::GetElapsedTime(ApplicationTime key) const {
    if (_timers.contains(key)) return _timers.at(key).elapsed;
    LogNotFound(key);
    return kNoTime;
}

void Timer::RemoveTimer(ApplicationTime key) {
    if (_timers.erase(key) == 0) LogNotFound(key);
}

void Timer::UpdateAllTimers() {
    // Expired keys are collected first, because callbacks may remove stopwatches and would
    // otherwise break the loop over the map.
    std::vector<ApplicationTime> expired;
    for (auto& [key, stopwatch] : _timers) {
        stopwatch.elapsed += Time::DeltaTime();
        if (stopwatch.timeout > 0 && stopwatch.elapsed >= stopwatch.timeout) expired.push_back(key);
    }
    for (const ApplicationTime key : expired) {
        // An earlier callback may have removed it.
        if (!_timers.contains(key)) continue;
        // Runs a copy, since the callback may remove its own stopwatch and with it the stored
        // Action.
        Guarded(Action(_timers.at(key).callback));
        RemoveTimer(key);
    }
}

// Level clocks and process clocks.

void Timer::StartTime(TimeName name) { LevelClocks()[name].Start(); }

void Timer::PauseTime(TimeName name) { LevelClocks()[name].Pause(); }

float Timer::GetTime(TimeName name, bool limit) {
    const float seconds = LevelClocks()[name].Reading(0);
    // With the limit, 1234.5 s reads as 999.
    return limit ? std::min(seconds, kLongestLimitedReading) : seconds;
}

void Timer::StartMultipleTime(const std::string& name) { ProcessClocks()[name].Start(); }

void Timer::RemoveMultipleTime(const std::string& name) { ProcessClocks().erase(name); }

// Asking for an unknown name adds an idle clock under it, which answers false here and kNoTime in
// GetMultipleTime.
bool Timer::IsMultipleTimeActive(const std::string& name) { return ProcessClocks()[name].isActive; }

float Timer::GetMultipleTime(const std::string& name) { return ProcessClocks()[name].Reading(kNoTime); }

void Timer::OnAppHoldStartMultiple() { _onAppHoldStartDate = GetCurrentUtcTime(); }

void Timer::OnAppHoldEndMultiple() {
    // Some systems report a resume at the start, without a pause before it.
    if (_onAppHoldStartDate == DateTime()) return;
    // Clears the date as it is read, so a second resume in a row is not counted.
    const TimeSpan held = GetCurrentUtcTime() - std::exchange(_onAppHoldStartDate, {});
    // Moving the start forward cuts out the absence: started at 10:00 and away from 10:01 to
    // 10:05, a clock then starts at 10:04 and reads 120 s at 10:06. On an idle clock the move has
    // no effect, since Start overwrites the date.
    for (auto& [name, clock] : ProcessClocks()) clock.startDate = clock.startDate + held;
}

std::string Timer::LogTimeSpent(LogTimeState state, const std::string& name) {
    const std::string key = "LogTimeSpent" + name;
    if (state == LogTimeState::Start) {
        Prefs::SetString(key, GetCurrentTime().ToText("HH:mm:ss.fff"));
        return Format("LogTimeSpent ( {} ) Started 0 sec", name);
    }
    const bool isFlag = state == LogTimeState::Flag;
    const auto timeOfDay = TimeSpan::Parse(Prefs::GetString(key));
    if (!timeOfDay) return Format(isFlag ? "LogTimeSpent({}) not started" : "LogTimeSpent ( {} ) not started", name);

    const TimeSpan spent = GetCurrentTime() - (DateTime::Now().Date() + *timeOfDay);
    // Flag keeps the stored start, so it can be repeated; after End, both report that nothing was
    // started.
    if (!isFlag) Prefs::DeleteKey(key);
    return Format(isFlag ? "LogTimeSpent ( {} ) Flagged {} sec" : "LogTimeSpent({}) Ended {} sec", name,
                  ToFixedText(spent.TotalSeconds(), 2));
}

// Internet time.

Task<DateTime> Timer::GetInternetTimeAsync() {
    const HttpResponse response = co_await Http::Get(Platform::Deployment::Get().timeUrl, kInternetTimeTimeout);
    if (!response.IsSuccess()) throw std::runtime_error(response.error);
    const auto date = DateTime::ParseExact(response.Header("date"), "ddd, dd MMM yyyy HH:mm:ss 'GMT'");
    if (!date) throw std::runtime_error("The answer has no readable date");
    // The format matches GMT as literal text only, so the kind is set here.
    co_return date->WithKind(DateTimeKind::Utc);
}

Future<bool> Timer::IsDeviceTimeAutomaticAsync() { return StartTask(this, CompareWithInternetTime()); }

}  // namespace Plix
