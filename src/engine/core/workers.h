#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "engine/core/future.h"

// Game code runs on the main thread. Slow work runs on workers, owns its data, and hands back through the frame loop.
namespace Engine {

bool IsMainThread();

/// Runs `work` at the start of the next frame, also while the application is paused. Any thread may call this. It
/// wakes the main thread from its rest.
void PostToMainThread(std::function<void()> work);

/// Ends the main thread's rest between frames, or the next one at once: for work that another thread has finished
/// without posting, and for results that the main thread has handed out, whose waiters take them up next frame. Any
/// thread may call this.
void WakeMainThread();

/// What the main thread sleeps in when another source than the workers can wake it, such as a window's events.
class Sleeper {
public:
    virtual ~Sleeper() = default;
    /// Returns at `until`, or sooner when an event of its own comes or Interrupt is called.
    virtual void Sleep(std::chrono::steady_clock::time_point until) = 0;
    /// Called from any thread while the main thread is in Sleep, or about to be.
    virtual void Interrupt() = 0;
};

/// Stands for work on another thread. A fast run keeps its virtual clock still while any token exists.
using BusyToken = std::shared_ptr<const void>;
BusyToken MarkBusy();

/// InOrder jobs run one at a time in the order given, which is what writes to the same file need.
enum class Lane { Any, InOrder };

namespace Workers {

void Enqueue(Lane lane, std::function<void()> job);
/// Runs what has been posted to the main thread. Says whether there was anything.
bool RunPosted();
/// Waits until no BusyToken is left, running what is posted meanwhile.
void Settle();
/// Sleeps until `until`, or until the main thread is woken: at once when it has been since the last rest. The
/// sleeper, if given, does the sleeping.
void Rest(std::chrono::steady_clock::time_point until, Sleeper* sleeper = nullptr);
/// Finishes the queued jobs and ends the threads.
void Stop();

}  // namespace Workers

/// Runs `work` on a worker. The future gets its result, or its exception, on the main thread.
template <class F, class T = std::invoke_result_t<F&>>
Future<T> RunOnWorker(F work, Lane lane = Lane::Any) {
    struct Job {
        F work;
        Future<T> future;
        Detail::Outcome<T> outcome;
    };
    auto job = std::make_shared<Job>(Job{std::move(work)});
    const Future<T> future = job->future;
    Workers::Enqueue(lane, [job = std::move(job)]() mutable {
        try {
            if constexpr (std::is_void_v<T>) {
                job->work();
                job->outcome.value = true;
            } else {
                job->outcome.value.emplace(job->work());
            }
        } catch (...) {
            job->outcome.error = std::current_exception();
        }
        // The job moves on, so that whatever it holds is released on the main thread.
        PostToMainThread([job = std::move(job)] {
            if (job->outcome.error) return job->future.Reject(job->outcome.error);
            job->future.Resolve(std::move(*job->outcome.value));
        });
    });
    return future;
}

}  // namespace Engine
