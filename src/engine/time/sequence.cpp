#include "engine/time/sequence.h"

#include "engine/core/static.h"
#include "engine/time/time.h"

namespace Engine {

/// One started sequence, with the chain of tasks that it is awaiting.
struct Detail::Routine {
    std::optional<Sequence> root;
    Ref<const Tracked> owner;
    std::coroutine_handle<> innermost;
    /// Lives in the innermost frame.
    const Wait* wait = nullptr;
    int waitingSinceFrame = 0;
    bool executing = false;
    bool stopped = false;

    Routine(const Tracked* owner, Sequence sequence)
        : root(std::move(sequence)), owner(owner), innermost(root->_frame) {}

    bool IsRunning() const { return !stopped && !owner.IsExpired(); }
    bool MayRun(bool paused) const { return !paused || (owner && owner->RunsWhilePaused()); }
    void Step(bool testWait);
    void Stop();
};

namespace {

using Detail::Routine;

// Frame times are sums of inexact steps; without this slack a wait of whole frames could take one more.
constexpr double kTimeSlack = 1e-6;

struct SequenceState {
    std::vector<std::shared_ptr<Routine>> routines;
    /// The list of a pass, kept between frames so that a pass does not allocate one.
    std::vector<std::shared_ptr<Routine>> due;
    Routine* current = nullptr;
};

SequenceState& State() { return Static<SequenceState>(); }

void ResumeDue(bool endOfFrame, bool paused) {
    // A copy, because sequences start others, which wait for the next pass, and stopping them all empties the list.
    // The pass takes the kept buffer, so that a pass started within it cannot write into the one being walked.
    std::vector<std::shared_ptr<Routine>> due = std::move(State().due);
    due.assign(State().routines.begin(), State().routines.end());
    for (const auto& routine : due) {
        if (routine->owner.IsExpired()) routine->Stop();
        if (routine->stopped || routine->executing || routine->wait->atEndOfFrame != endOfFrame) continue;
        if (!routine->MayRun(paused)) continue;
        if (endOfFrame || routine->waitingSinceFrame != Time::FrameCount()) routine->Step(true);
    }
    // Stopped routines go before the list lets go of them, as they did when the copy ended with the walk.
    due.clear();
    State().due = std::move(due);
    std::erase_if(State().routines, [](const auto& routine) { return routine->stopped; });
}

Wait WaitOn(double (*clock)(), float seconds) {
    return {[clock, end = clock() + seconds - kTimeSlack] { return !(clock() < end); }};
}

}  // namespace

void Routine::Step(bool testWait) {
    Routine* const outer = std::exchange(State().current, this);
    executing = true;
    try {
        if ((!testWait || !wait->isOver || wait->isOver()) && IsRunning()) innermost.resume();
        if (root->_frame.done()) {
            stopped = true;
            root->await_resume();
        }
    } catch (const std::exception& error) {
        stopped = true;
        Console::LogException(error);
    }
    executing = false;
    State().current = outer;
    if (stopped) root.reset();
}

void Routine::Stop() {
    if (std::exchange(stopped, true)) return;
    // A frame that is executing cannot be destroyed; Step does that once it has suspended.
    if (!executing) root.reset();
}

void Wait::await_suspend(std::coroutine_handle<> waiter) const {
    Routine& routine = *State().current;
    routine.innermost = waiter;
    routine.wait = this;
    routine.waitingSinceFrame = Time::FrameCount();
}

Wait NextFrame() { return {}; }

Wait EndOfFrame() { return {.atEndOfFrame = true}; }

Wait WaitForSeconds(float seconds) { return WaitOn(Clock::GameSeconds, seconds); }

Wait WaitForSecondsRealtime(float seconds) {
    Wait wait = WaitOn(Time::RealtimeSinceStartup, seconds);
    wait.realtimeEnd = Time::RealtimeSinceStartup() + seconds;
    return wait;
}

Wait WaitUntil(std::function<bool()> condition) { return {.isOver = std::move(condition), .mayBeOverAtOnce = true}; }

Task<bool> WaitUntilOrTimeout(std::function<bool()> condition, float seconds) {
    const Wait timeout = WaitForSecondsRealtime(seconds);
    bool met = false;
    Wait metOrOver = WaitUntil([&] { return (met = condition()) || timeout.isOver(); });
    metOrOver.realtimeEnd = timeout.realtimeEnd;
    co_await metOrOver;
    co_return met;
}

Sequence WaitForCallback(std::function<void(Action done)> start) {
    const Future<> called;
    start([called] { called.Resolve(); });
    co_await called;
}

bool SequenceHandle::IsRunning() const {
    const auto routine = _routine.lock();
    return routine && routine->IsRunning();
}

void SequenceHandle::Stop() const {
    if (const auto routine = _routine.lock()) routine->Stop();
}

Wait SequenceHandle::operator co_await() const {
    return WaitUntil([self = *this] { return !self.IsRunning(); });
}

SequenceHandle StartSequence(const Tracked* owner, Sequence sequence) {
    const auto routine = std::make_shared<Routine>(owner, std::move(sequence));
    State().routines.push_back(routine);
    if (routine->IsRunning()) routine->Step(false);
    return SequenceHandle(routine);
}

void StopSequences(const Tracked* owner) {
    const auto& routines = State().routines;
    for (std::size_t i = 0; i < routines.size(); ++i) {
        if (routines[i]->owner.Get() == owner) routines[i]->Stop();
    }
}

void Sequences::Resume(bool paused) { ResumeDue(false, paused); }

void Sequences::ResumeAtEndOfFrame(bool paused) { ResumeDue(true, paused); }

double Sequences::NextRealtimeEnd(bool paused) {
    double next = std::numeric_limits<double>::infinity();
    for (const auto& routine : State().routines) {
        if (routine->IsRunning() && routine->wait && routine->MayRun(paused))
            next = std::min(next, routine->wait->realtimeEnd);
    }
    return next;
}

void Sequences::StopAll() {
    for (const auto& routine : std::exchange(State().routines, {})) routine->Stop();
}

}  // namespace Engine
