#include "engine/core/workers.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/static.h"

namespace Engine {
namespace {

constexpr int kParallelWorkers = 3;

const std::thread::id kMainThread = std::this_thread::get_id();

/// Shared with the tokens, which may outlive the application on a foreign thread.
struct Mailbox {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::function<void()>> posted;
    int busy = 0;
    /// Since the main thread's last rest.
    bool woken = false;
    /// The one that the main thread rests in now.
    Sleeper* sleeper = nullptr;

    /// With the mutex held.
    void Wake() {
        woken = true;
        changed.notify_all();
        if (sleeper) sleeper->Interrupt();
    }
};

class Pool {
public:
    explicit Pool(int size) : _size(size) {}
    ~Pool() { Stop(); }

    void Enqueue(std::function<void()> job) {
        std::unique_lock lock(_mutex);
        _jobs.push_back({std::move(job), MarkBusy()});
        while (!_stopping && std::ssize(_threads) < _size) _threads.emplace_back([this] { Serve(); });
        // A worker that is not waiting takes the next job before it waits again, so a burst of jobs wakes no more
        // workers than wait. Each signal to a waiting thread may wait for the last one woken to run, which on a busy
        // machine holds up the thread that enqueues.
        const bool wake = std::ssize(_jobs) <= _waiting;
        lock.unlock();
        if (wake) _wake.notify_one();
    }

    void Stop() {
        std::unique_lock lock(_mutex);
        _stopping = true;
        lock.unlock();
        _wake.notify_all();
        for (std::thread& thread : std::exchange(_threads, {})) thread.join();
    }

private:
    struct Job {
        std::function<void()> run;
        BusyToken busy;
    };

    void Serve() {
        while (true) {
            std::unique_lock lock(_mutex);
            ++_waiting;
            _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
            --_waiting;
            if (_jobs.empty()) return;
            const Job job = std::move(_jobs.front());
            _jobs.pop_front();
            lock.unlock();
            Guarded(job.run);
        }
    }

    const int _size;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Job> _jobs;
    std::vector<std::thread> _threads;
    /// The workers in `_wake.wait`, counted until they hold the lock again.
    int _waiting = 0;
    bool _stopping = false;
};

struct WorkerState {
    std::shared_ptr<Mailbox> mailbox = std::make_shared<Mailbox>();
    Pool any{kParallelWorkers};
    Pool inOrder{1};
};

Mailbox& TheMailbox() { return *Static<WorkerState>().mailbox; }

}  // namespace

bool IsMainThread() { return std::this_thread::get_id() == kMainThread; }

void PostToMainThread(std::function<void()> work) {
    Mailbox& mailbox = TheMailbox();
    const std::lock_guard lock(mailbox.mutex);
    mailbox.posted.push_back(std::move(work));
    mailbox.Wake();
}

void WakeMainThread() {
    Mailbox& mailbox = TheMailbox();
    const std::lock_guard lock(mailbox.mutex);
    mailbox.Wake();
}

BusyToken MarkBusy() {
    const auto mailbox = Static<WorkerState>().mailbox;
    const auto count = [mailbox](int change) {
        const std::lock_guard lock(mailbox->mutex);
        mailbox->busy += change;
        mailbox->changed.notify_all();
    };
    count(+1);
    return {mailbox.get(), [count](const void*) { count(-1); }};
}

void Workers::Enqueue(Lane lane, std::function<void()> job) {
    auto& state = Static<WorkerState>();
    (lane == Lane::InOrder ? state.inOrder : state.any).Enqueue(std::move(job));
}

bool Workers::RunPosted() {
    Mailbox& mailbox = TheMailbox();
    std::unique_lock lock(mailbox.mutex);
    const auto posted = std::exchange(mailbox.posted, {});
    lock.unlock();
    for (const auto& work : posted) Guarded(work);
    return !posted.empty();
}

void Workers::Settle() {
    Mailbox& mailbox = TheMailbox();
    do {
        std::unique_lock lock(mailbox.mutex);
        mailbox.changed.wait(lock, [&] { return mailbox.busy == 0 || !mailbox.posted.empty(); });
    } while (RunPosted());
}

void Workers::Rest(std::chrono::steady_clock::time_point until, Sleeper* sleeper) {
    Mailbox& mailbox = TheMailbox();
    std::unique_lock lock(mailbox.mutex);
    const auto isWoken = [&] { return mailbox.woken || !mailbox.posted.empty(); };
    if (sleeper && !isWoken()) {
        // A wake from now on interrupts the sleeper, even before it sleeps.
        mailbox.sleeper = sleeper;
        lock.unlock();
        sleeper->Sleep(until);
        lock.lock();
        mailbox.sleeper = nullptr;
    } else {
        mailbox.changed.wait_until(lock, until, isWoken);
    }
    mailbox.woken = false;
}

void Workers::Stop() {
    Static<WorkerState>().any.Stop();
    Static<WorkerState>().inOrder.Stop();
}

}  // namespace Engine
