#pragma once

#include <vector>

#include "tavix/servicelocator/buses/listener.h"

namespace Kleb::Tavix::ServiceLocator {

/// A payload that is due once, at a moment of the device's local time.
class Timer : public virtual ITimer {
public:
    /// Only once; a second call throws.
    virtual void Setup(DateTime end);

    TimeSpan TimeLeftExact() const final { return endTime - DateTime::Now(); }
    void Pause();
    /// Moves the end by the length of the pause. Does nothing to a running timer.
    void Unpause();
    bool IsPaused() const { return _isPaused; }
    bool IsCompleted() const { return isCompleted; }

protected:
    friend class TimerBus;

    virtual bool IsReady() const { return endTime <= DateTime::Now(); }
    virtual void Invoke(const std::vector<Listener>& sortedActions);
    virtual void Postpone(TimeSpan pause) { endTime = endTime + pause; }
    void InvokeAction(const std::vector<Listener>& sortedCallbacks);

    DateTime endTime;
    bool isCompleted = false;

private:
    bool _isPaused = false;
    DateTime _pausedTime;
    bool _setupCompleted = false;
};

enum class UpdateType { Secondly = 0, Minutely = 1, DayCappedSecondly = 2, TwoMostSignificant = 3, CustomInterval = 4 };

/// A timer that is due again and again until its end, at the pace of a countdown display. It reports either only the
/// latest step, or, with `skipMissedInvocations` off, every step that has fallen due since Setup.
class UpdatingTimer : public Timer {
public:
    /// Every second, skipping missed steps.
    void Setup(DateTime end) override;
    void Setup(DateTime end, UpdateType updateType, bool skipMissedInvocations = true);
    /// Throws std::invalid_argument unless the interval is positive.
    void Setup(DateTime end, std::int64_t intervalMilliseconds, bool skipMissedInvocations = true);

    /// The time left that the latest call reported.
    TimeSpan TimeLeftRounded() const { return _timeLeftRounded; }

protected:
    bool IsReady() const override { return _nextUpdateTime <= DateTime::Now(); }
    void Invoke(const std::vector<Listener>& sortedActions) override;
    void Postpone(TimeSpan pause) override;

private:
    void Configure(DateTime end, UpdateType updateType, bool skipMissedInvocations);
    TimeSpan StepFor(TimeSpan timeLeft) const;
    void ReportLatestStep(DateTime limit, const std::vector<Listener>& listeners);
    void ReportEveryDueStep(DateTime limit, const std::vector<Listener>& listeners);

    UpdateType _updateType = UpdateType::Secondly;
    bool _skipMissedInvocations = true;
    DateTime _nextUpdateTime;
    std::int64_t _intervalMilliseconds = 0;
    TimeSpan _timeLeftRounded;
};

}  // namespace Kleb::Tavix::ServiceLocator
