#pragma once

#include <map>
#include <string>

#include "engine/core/enum_names.h"
#include "engine/time/date_time.h"
#include "plix/services/hub_event.h"

namespace Plix {

/// The stopwatches.
enum class ApplicationTime {
    GameData = 0,
    RegularLevelList = 1,
    BufferLevels = 3,
    AppStart = 4,
    RewardedInAction = 5,
    Session = 6,
};
ENGINE_ENUM_NAMES(ApplicationTime, GameData, RegularLevelList, BufferLevels, AppStart, RewardedInAction, Session)

/// The level clocks.
enum class TimeName {
    SessionTime = 0,
    LevelTotalTime = 1,
    LevelPlayTime = 2,
    LevelInGamePauseTime = 3,
    LevelAppHoldOrAdTime = 4,
    LevelZoomTime = 5,
    DownloadLevelTime = 6,
};

enum class LogTimeState { Start = 0, Flag = 1, End = 2 };

/// The game's one source of time: the game clock, stopwatches on frame time, and clocks for levels and processes.
class Timer : public HubListener, public SingleInstance<Timer> {
public:
    /// The answer for a stopwatch or a process clock that has nothing to show.
    static constexpr float kNoTime = -1;

    // The game clock: the device's local time, unless an admin has shifted it. A shifted clock keeps running.
    static DateTime GetCurrentTime();
    /// The same moment in universal time, on which lengths of time are counted: a change of zone or of daylight
    /// saving time moves it by nothing.
    static DateTime GetCurrentUtcTime();
    static DateTime GetRealCurrentTime() { return DateTime::Now(); }
    static void OverrideTime(DateTime date);
    static void OverrideTimeWithDay(bool isNextDay);
    static void CancelOverrideTime();

    // Stopwatches follow the time scale. One with a timeout above 0.1 s calls back then, and removes itself.
    void StartTimer(ApplicationTime key, float timeout = 0, Action callback = {});
    float GetElapsedTime(ApplicationTime key) const;
    void RemoveTimer(ApplicationTime key);

    // Level clocks run on the game clock, in universal time, and follow the hub's events.
    static void StartTime(TimeName name);
    static void PauseTime(TimeName name);
    /// Seconds, to a tenth; with `limit` at most 999.
    static float GetTime(TimeName name, bool limit);

    // Process clocks run between the hub's OnProcessStarted and OnProcessFinished, and leave out the background.
    static void StartMultipleTime(const std::string& name);
    static void RemoveMultipleTime(const std::string& name);
    static bool IsMultipleTimeActive(const std::string& name);
    /// Seconds, to a tenth; kNoTime when that would be 0.
    static float GetMultipleTime(const std::string& name);

    /// Keeps a measurement's start in the preference store, and describes how long ago that was.
    static std::string LogTimeSpent(LogTimeState state, const std::string& name);

    /// A web server's idea of universal time. Throws when there is no usable answer.
    static Task<DateTime> GetInternetTimeAsync();
    /// Whether the device's clock is within a minute of that; false when it cannot be told.
    Future<bool> IsDeviceTimeAutomaticAsync();

protected:
    void OnCreate() override { SetInstance(this); }
    void OnEnable() override;
    void Update() override { UpdateAllTimers(); }

private:
    struct Stopwatch {
        float elapsed = 0;
        /// 0 for none.
        float timeout = 0;
        Action callback;
    };

    void UpdateAllTimers();
    void OnSessionStart();
    void OnAppHoldStartMultiple();
    void OnAppHoldEndMultiple();

    std::map<ApplicationTime, Stopwatch> _timers;
    DateTime _onAppHoldStartDate;
};

}  // namespace Plix
