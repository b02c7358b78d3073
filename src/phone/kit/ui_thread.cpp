/*
 * Runs a thread that works through posted work in order, and keeps timers whose work goes to the
 * main thread instead. One object holds both under one mutex. A post wakes the thread at once,
 * while timers are looked at only when a frame ends, so a delay is stretched to the end of a
 * frame. Stopping drops what is left of both and joins the thread.
 */
#include "phone/kit/ui_thread.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "engine/core/static.h"
#include "engine/core/workers.h"
#include "engine/runtime/application.h"
#include "engine/time/time.h"

namespace Phone {
namespace {

class Looper {
public:
    Looper() {
        Application::FrameEnded() += [this] { RunDue(); };
        Application::ShuttingDown() += [this] { Stop(); };
    }
    ~Looper() { Stop(); }

    void Post(std::function<void()> work) {
        const std::lock_guard lock(_mutex);
        // The token travels inside the message, so it is held until the work has run and not just
        // until it leaves the queue.
        if (!_isStopped) _queue.push_back({std::move(work), MarkBusy()});
        _wake.notify_one();
    }

    void Schedule(float seconds, std::function<void()> work) {
        const std::lock_guard lock(_mutex);
        _timers.emplace(Time::RealtimeSinceStartup() + seconds, std::move(work));
    }

private:
    struct Message {
        std::function<void()> work;
        BusyToken busy;
    };

    void Serve() {
        while (true) {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _isStopped || !_queue.empty(); });
            if (_isStopped) return;
            const Message message = std::move(_queue.front());
            _queue.pop_front();
            // The work runs without the lock, so it may itself post or schedule more without a
            // deadlock.
            lock.unlock();
            Guarded(message.work);
        }
    }

    void RunDue() {
        const std::lock_guard lock(_mutex);
        const auto end = _timers.upper_bound(Time::RealtimeSinceStartup());
        for (auto timer = _timers.begin(); timer != end; ++timer) PostToMainThread(std::move(timer->second));
        _timers.erase(_timers.begin(), end);
    }

    void Stop() {
        std::unique_lock lock(_mutex);
        _isStopped = true;
        // What is dropped moves into a local, so the captured objects are destroyed after the lock
        // is released and the thread has ended.
        const auto dropped = std::pair(std::exchange(_queue, {}), std::exchange(_timers, {}));
        lock.unlock();
        _wake.notify_one();
        if (_thread.joinable()) _thread.join();
    }

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Message> _queue;
    std::multimap<double, std::function<void()>> _timers;
    bool _isStopped = false;
    // Declared last, because the thread starts right here and uses the members above at once.
    std::thread _thread{[this] { Serve(); }};
};

}  // namespace

void StartUiThread() { Static<Looper>(); }
void RunOnUiThread(std::function<void()> work) { Static<Looper>().Post(std::move(work)); }
void RunLater(float seconds, std::function<void()> work) { Static<Looper>().Schedule(seconds, std::move(work)); }

}  // namespace Phone
