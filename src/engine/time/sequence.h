#pragma once

#include <coroutine>
#include <functional>
#include <limits>
#include <utility>

#include "engine/core/future.h"

namespace Engine {

namespace Detail {

struct Routine;

template <class T>
struct ReturnSlot : Outcome<T> {
    void return_value(T result) { this->value.emplace(std::move(result)); }
};
template <>
struct ReturnSlot<void> : Outcome<void> {
    void return_void() { value = true; }
};

}  // namespace Detail

/// A flow that waits across frames, and ends with a `T`.
///
///     Sequence Door::Open(float seconds) {
///         co_await WaitForSeconds(seconds);
///         co_await Swing();
///     }
///     StartSequence(Open(0.5f));
///
/// Calling the function does nothing yet. Once it is started or awaited it runs at once, up to its first wait. Take
/// parameters by value. An exception travels to the flow that awaits this one; at the top it is logged, and ends that
/// sequence alone.
template <class T>
class [[nodiscard]] Task {
public:
    struct promise_type : Detail::ReturnSlot<T> {
        struct Finish : std::suspend_always {
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept {
                return self.promise().caller;
            }
        };

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        Finish final_suspend() noexcept { return {}; }
        void unhandled_exception() { this->error = std::current_exception(); }

        std::coroutine_handle<> caller = std::noop_coroutine();
    };

    Task(Task&& other) noexcept : _frame(std::exchange(other._frame, {})) {}
    Task& operator=(Task&& other) noexcept {
        std::swap(_frame, other._frame);
        return *this;
    }
    ~Task() {
        if (_frame) _frame.destroy();
    }

    bool await_ready() const { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> caller) {
        _frame.promise().caller = caller;
        return _frame;
    }
    T await_resume() {
        _frame.promise().ThrowUnlessValue();
        if constexpr (!std::is_void_v<T>) return std::move(*_frame.promise().value);
    }

private:
    friend struct Detail::Routine;
    explicit Task(std::coroutine_handle<promise_type> frame) : _frame(frame) {}

    std::coroutine_handle<promise_type> _frame;
};

using Sequence = Task<void>;

/// What a sequence can `co_await`, besides a Task, a Future and a SequenceHandle. Made by the functions below.
struct [[nodiscard]] Wait {
    std::function<bool()> isOver;
    bool mayBeOverAtOnce = false;
    bool atEndOfFrame = false;
    /// The real time at which it is over at the latest, for a loop that sleeps between frames.
    double realtimeEnd = std::numeric_limits<double>::infinity();

    bool await_ready() const { return mayBeOverAtOnce && isOver(); }
    void await_suspend(std::coroutine_handle<> waiter) const;
    void await_resume() const {}
};

Wait NextFrame();
/// Resumes after this frame has been drawn.
Wait EndOfFrame();
/// Game time. Like every timed wait, it lasts at least until the next frame.
Wait WaitForSeconds(float seconds);
Wait WaitForSecondsRealtime(float seconds);
/// Tests the condition at once, and then once a frame.
Wait WaitUntil(std::function<bool()> condition);
/// Gives up after that many real seconds, and answers whether the condition came true.
Task<bool> WaitUntilOrTimeout(std::function<bool()> condition, float seconds);
/// Waits for an operation that reports through a callback: `co_await WaitForCallback([&](Action done) { Close(done);
/// })`.
Sequence WaitForCallback(std::function<void(Action done)> start);

/// A started sequence. Dropping the handle does not stop it.
class SequenceHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::weak_ptr<Detail::Routine> routine) : _routine(std::move(routine)) {}

    bool IsRunning() const;
    /// A sequence that stops itself runs on to its next wait. Stopping a finished one does nothing.
    void Stop() const;
    Wait operator co_await() const;

private:
    std::weak_ptr<Detail::Routine> _routine;
};

/// Runs the sequence until it ends or its owner is destroyed. Without an owner it lives as long as the application.
SequenceHandle StartSequence(const Tracked* owner, Sequence sequence);

/// Starts a lambda that is a sequence, and keeps its captures alive meanwhile.
template <std::invocable F>
SequenceHandle StartSequence(const Tracked* owner, F function) {
    return StartSequence(owner, [](F kept) -> Sequence { co_await kept(); }(std::move(function)));
}

void StopSequences(const Tracked* owner);

/// Starts a task and lets its result, or its exception, be picked up later.
template <class T>
Future<T> StartTask(const Tracked* owner, Task<T> task) {
    Future<T> result;
    StartSequence(owner, [result, task = std::move(task)]() mutable -> Sequence {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await task;
                result.Resolve();
            } else {
                result.Resolve(co_await task);
            }
        } catch (...) {
            result.Reject(std::current_exception());
        }
    });
    return result;
}

template <class T>
Task<T> operator co_await(Future<T> future) {
    co_await WaitUntil([&] { return future.IsDone(); });
    co_return std::move(future).Take();
}

/// For the frame loop.
namespace Sequences {

void Resume(bool paused);
void ResumeAtEndOfFrame(bool paused);
/// The earliest real time at which the wait of a sequence that may run ends; infinity when none has such an end.
double NextRealtimeEnd(bool paused);
void StopAll();

}  // namespace Sequences
}  // namespace Engine
