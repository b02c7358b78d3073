#pragma once

#include <atomic>
#include <chrono>
#include <list>
#include <mutex>
#include <thread>

#include "engine/core/workers.h"
#include "engine/net/transfer.h"

namespace Engine {

/// Carries out any number of requests at once, on a thread of its own.
class NetworkThread {
public:
    /// What the main thread and the network thread share of one request.
    struct Job {
        HttpRequest request;
        /// May be read once `isDone`.
        HttpResponse response;
        std::atomic<bool> isDone = false;
        /// The bytes of the body so far, while it comes.
        std::atomic<std::size_t> received = 0;
    };

    NetworkThread();
    /// Breaks off what is under way.
    ~NetworkThread();

    /// The request is broken off when the caller lets go of the job.
    std::shared_ptr<Job> Start(HttpRequest request);

private:
    struct Running {
        std::weak_ptr<Job> job;
        BusyToken busy;
        std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
        std::unique_ptr<Transfer> transfer;
    };

    void Serve();
    void Admit();
    void Collect();
    void End(std::list<Running>::iterator running, HttpResponse response);

    CURLM* _multi;
    std::mutex _mutex;
    std::list<Running> _waiting;
    std::list<Running> _running;
    std::atomic<bool> _isStopping = false;
    std::thread _thread;
};

}  // namespace Engine
