/*
 * Carries out HTTP requests on one background thread through a libcurl multi handle. Start queues
 * a job under the mutex and wakes the thread, whose loop admits queued jobs, lets curl move data
 * and collects results. The running list is touched by that thread alone until it is joined, so it
 * needs no lock. The thread holds jobs weakly, so a caller cancels a request by dropping its job.
 */
#include "engine/net/network_thread.h"

#include <algorithm>

namespace Engine {
namespace {

constexpr int kPollMilliseconds = 250;
// A fast run waits this long for a peer. After that its clock moves on, and the request can run into its time-out.
constexpr std::chrono::seconds kPatience(3);

}  // namespace

NetworkThread::NetworkThread() {
    [[maybe_unused]] static const CURLcode kInitialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    _multi = curl_multi_init();
    // Started last, because Serve uses the multi handle at once.
    _thread = std::thread([this] { Serve(); });
}

NetworkThread::~NetworkThread() {
    _isStopping = true;
    curl_multi_wakeup(_multi);
    // Only after the join may this thread touch the running list and the multi handle.
    _thread.join();
    while (!_running.empty()) End(_running.begin(), {});
    curl_multi_cleanup(_multi);
}

std::shared_ptr<NetworkThread::Job> NetworkThread::Start(HttpRequest request) {
    auto job = std::make_shared<Job>(std::move(request));
    const std::lock_guard lock(_mutex);
    _waiting.push_back({job, MarkBusy()});
    curl_multi_wakeup(_multi);
    return job;
}

void NetworkThread::Serve() {
    while (!_isStopping) {
        Admit();
        int active = 0;
        curl_multi_perform(_multi, &active);
        Collect();
        // A wakeup sent before the poll begins still ends it, so a job queued just after Admit is
        // not delayed.
        curl_multi_poll(_multi, nullptr, 0, kPollMilliseconds, nullptr);
    }
}

void NetworkThread::Admit() {
    std::unique_lock lock(_mutex);
    // Emptied in one step, so that building transfers does not hold up Start.
    auto waiting = std::exchange(_waiting, {});
    lock.unlock();
    for (Running& next : waiting) {
        const auto job = next.job.lock();
        if (!job) continue;
        // Listed before its transfer exists, so that End can also finish a refused request.
        const auto running = _running.insert(_running.end(), std::move(next));
        try {
            running->transfer = std::make_unique<Transfer>(std::move(job->request));
            curl_multi_add_handle(_multi, running->transfer->Handle());
        } catch (const std::invalid_argument& refusal) {
            End(running, {.error = refusal.what()});
        }
    }
}

void NetworkThread::Collect() {
    int remaining = 0;
    while (const CURLMsg* message = curl_multi_info_read(_multi, &remaining)) {
        const auto running = std::ranges::find(_running, message->easy_handle,
                                               [](const Running& one) { return one.transfer->Handle(); });
        End(running, running->transfer->Finish(message->data.result));
    }
    for (auto next = _running.begin(); next != _running.end();) {
        // Steps on first, since End erases the element.
        const auto running = next++;
        if (std::chrono::steady_clock::now() - running->start > kPatience) running->busy = nullptr;
        const auto job = running->job.lock();
        if (!job) {
            End(running, {});
        } else if (running->transfer) {
            job->received = running->transfer->Received();
        }
    }
}

void NetworkThread::End(std::list<Running>::iterator running, HttpResponse response) {
    if (const auto job = running->job.lock()) {
        job->response = std::move(response);
        // Set after the response, so a reader that sees it true sees the whole response.
        job->isDone = true;
        WakeMainThread();
    }
    // The handle must leave the multi handle before the erase destroys it.
    if (running->transfer) curl_multi_remove_handle(_multi, running->transfer->Handle());
    _running.erase(running);
}

}  // namespace Engine
