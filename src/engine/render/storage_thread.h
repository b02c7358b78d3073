#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/core/workers.h"

struct SDL_Window;

namespace Engine {

/// Makes the storage of textures on a thread of the graphics layer's own, with a second context that shares the main
/// one's objects, so that the frame that asks for it goes on while a software renderer clears it. A context is current
/// on one thread alone, so this is a thread beside the workers rather than a job for them; it has a hidden surface of
/// its own, since a surface may be current on one thread only.
class StorageThread {
public:
    /// What the main thread and the storage thread share of one texture's storage.
    class Order {
    public:
        /// Whether the storage is complete, or will never come because the thread has ended.
        bool IsReady();
        /// Waits for the storage, and gives its name, or 0 if the thread ended first.
        unsigned Wait();
        /// Lets the order go. Gives the storage if it has come, to be freed or kept by the caller; storage still on
        /// its way is freed where it is made, and storage not yet begun is never made.
        unsigned Drop();

    private:
        friend StorageThread;
        explicit Order(std::function<unsigned()> make) : _make(std::move(make)) {}
        bool IsDropped();
        void Deliver(unsigned handle);

        std::function<unsigned()> _make;
        std::mutex _mutex;
        std::condition_variable _delivered;
        unsigned _handle = 0;
        bool _isReady = false;
        bool _isDropped = false;
        /// A fast run waits for the storage before its clock moves on, so that it uploads in the same frames each time.
        BusyToken _busy = MarkBusy();
    };

    /// Shares the objects of the context that is current, which must be the one on `window`, and leaves it current.
    /// Null where the device gives no second context.
    static std::unique_ptr<StorageThread> Start(SDL_Window* window, void* context);
    /// Ends the thread and its context. Orders that it has not begun are ready with no storage.
    ~StorageThread();

    /// `make` runs on the storage thread with its context current, and gives the name of the texture it made.
    std::shared_ptr<Order> Ask(std::function<unsigned()> make);

private:
    StorageThread(SDL_Window* surface, void* context);
    void Serve();
    std::shared_ptr<Order> Next();

    SDL_Window* _surface;
    void* _context;
    std::mutex _mutex;
    std::condition_variable _asked;
    std::deque<std::shared_ptr<Order>> _queue;
    bool _isStopping = false;
    std::thread _thread;
};

}  // namespace Engine
