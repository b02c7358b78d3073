/*
 * Decides when timers are due and what they report. After Setup, a timer is asked IsReady and,
 * once due, gets Invoke, which calls the listeners and sets isCompleted when the end is reached or
 * passed. A pause only stores its moment; Unpause shifts the end by the time gone by, and in an
 * updating timer the next step as well, so the time left at that step stays the same.
 */
#include "tavix/servicelocator/buses/timer.h"

#include <algorithm>
#include <utility>

#include "tavix/tools/safe_listener_extensions.h"

namespace Kleb::Tavix::ServiceLocator {
namespace {

constexpr TimeSpan kTick{1};
constexpr TimeSpan kMillisecond{TimeSpan::kTicksPerMillisecond};
constexpr TimeSpan kSecond{TimeSpan::kTicksPerSecond};
constexpr TimeSpan kMinute{TimeSpan::kTicksPerMinute};
constexpr TimeSpan kHour{TimeSpan::kTicksPerHour};
constexpr TimeSpan kDay{TimeSpan::kTicksPerDay};

void RequirePositive(std::int64_t intervalMilliseconds) {
    if (intervalMilliseconds <= 0) throw std::invalid_argument("The interval of a timer must be positive.");
}

}  // namespace

void Timer::Setup(DateTime end) {
    if (std::exchange(_setupCompleted, true)) throw std::logic_error("This timer has already completed setting up.");
    endTime = end;
}

void Timer::Pause() {
    _isPaused = true;
    _pausedTime = DateTime::Now();
}

void Timer::Unpause() {
    if (std::exchange(_isPaused, false)) Postpone(DateTime::Now() - _pausedTime);
}

void Timer::Invoke(const std::vector<Listener>& sortedActions) {
    InvokeAction(sortedActions);
    isCompleted = true;
}

void Timer::InvokeAction(const std::vector<Listener>& sortedCallbacks) {
    for (const Listener& listener : sortedCallbacks) Tools::SafeListenerExtensions::TryCall(listener, *this);
}

void UpdatingTimer::Configure(DateTime end, UpdateType updateType, bool skipMissedInvocations) {
    // Throws on a second setup before the fields below are touched, so a running timer keeps its
    // pace.
    Timer::Setup(end);
    _updateType = updateType;
    _skipMissedInvocations = skipMissedInvocations;
    // Due at once, so the first report does not wait for a whole step.
    _nextUpdateTime = DateTime::Now();
}

void UpdatingTimer::Setup(DateTime end) { Configure(end, UpdateType::Secondly, true); }

void UpdatingTimer::Setup(DateTime end, UpdateType updateType, bool skipMissedInvocations) {
    // Only the overload with an interval sets _intervalMilliseconds, so on a fresh timer it is 0
    // and CustomInterval is refused here, before Configure uses up the single setup.
    if (updateType == UpdateType::CustomInterval) RequirePositive(_intervalMilliseconds);
    Configure(end, updateType, skipMissedInvocations);
    _timeLeftRounded = TimeLeftExact();
}

void UpdatingTimer::Setup(DateTime end, std::int64_t intervalMilliseconds, bool skipMissedInvocations) {
    RequirePositive(intervalMilliseconds);
    Configure(end, UpdateType::CustomInterval, skipMissedInvocations);
    _intervalMilliseconds = intervalMilliseconds;
    _timeLeftRounded = TimeLeftExact();
}

void UpdatingTimer::Postpone(TimeSpan pause) {
    Timer::Postpone(pause);
    _nextUpdateTime = _nextUpdateTime + pause;
}

// The limits are strict: with TwoMostSignificant, 25 hours left gives steps of an hour, 90 minutes
// gives minutes, and exactly one hour already gives seconds.
TimeSpan UpdatingTimer::StepFor(TimeSpan timeLeft) const {
    switch (_updateType) {
        case UpdateType::Minutely:
            return kMinute;
        case UpdateType::DayCappedSecondly:
            return timeLeft > kDay ? kHour : kSecond;
        case UpdateType::TwoMostSignificant:
            return timeLeft > kDay ? kHour : timeLeft > kHour ? kMinute : kSecond;
        case UpdateType::CustomInterval:
            return TimeSpan::FromMilliseconds(static_cast<double>(_intervalMilliseconds));
        default:
            return kSecond;
    }
}

void UpdatingTimer::Invoke(const std::vector<Listener>& sortedActions) {
    const DateTime now = DateTime::Now();
    const bool ended = endTime < now;
    // Capped at the end, so a late frame reports zero time left and not a negative one.
    const DateTime limit = ended ? endTime : now;
    _skipMissedInvocations ? ReportLatestStep(limit, sortedActions) : ReportEveryDueStep(limit, sortedActions);
    if (ended) isCompleted = true;
}

void UpdatingTimer::ReportLatestStep(DateTime limit, const std::vector<Listener>& listeners) {
    const TimeSpan timeLeft = endTime - limit;
    const TimeSpan step = StepFor(timeLeft);
    const TimeSpan unit = _updateType == UpdateType::CustomInterval ? kMillisecond : step;
    // With steps of a second and 10.4 s left, this reports 10 s, and the next call is due one tick
    // after 10 s are left, when the cut gives 9. A custom interval is cut to milliseconds instead:
    // at 250 ms, after 1000 ms the next report is 750 ms.
    _timeLeftRounded = {timeLeft.ticks / unit.ticks * unit.ticks};
    // The next call comes as soon as the time left, cut down, is one step less than it is now.
    _nextUpdateTime = endTime - _timeLeftRounded + step - unit + kTick;
    InvokeAction(listeners);
}

void UpdatingTimer::ReportEveryDueStep(DateTime limit, const std::vector<Listener>& listeners) {
    while (_nextUpdateTime <= limit && _nextUpdateTime != DateTime::MaxValue()) {
        // Both fields are set before the listeners run, so TimeLeftRounded gives them the step
        // being reported. If the end is 5 s after Setup and the first frame comes 2.2 s after it,
        // they hear 5, 4 and 3 s in turn.
        _timeLeftRounded = endTime - _nextUpdateTime;
        _nextUpdateTime = _nextUpdateTime + StepFor(_timeLeftRounded);
        InvokeAction(listeners);
    }
}

}  // namespace Kleb::Tavix::ServiceLocator
