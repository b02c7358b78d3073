#include "engine/render/storage_thread.h"

#include <GLES3/gl3.h>
#include <SDL.h>

namespace Engine {

bool StorageThread::Order::IsReady() {
    const std::lock_guard lock(_mutex);
    return _isReady;
}

unsigned StorageThread::Order::Wait() {
    std::unique_lock lock(_mutex);
    _delivered.wait(lock, [this] { return _isReady; });
    return _handle;
}

unsigned StorageThread::Order::Drop() {
    const std::lock_guard lock(_mutex);
    _isDropped = true;
    return std::exchange(_handle, 0);
}

bool StorageThread::Order::IsDropped() {
    const std::lock_guard lock(_mutex);
    return _isDropped;
}

void StorageThread::Order::Deliver(unsigned handle) {
    const std::lock_guard lock(_mutex);
    // Called on the storage thread whenever there is a name, so that a dropped one is freed where it was made.
    if (_isDropped && handle != 0) glDeleteTextures(1, &handle);
    if (!_isDropped) _handle = handle;
    _isReady = true;
    _busy.reset();
    _delivered.notify_all();
}

std::unique_ptr<StorageThread> StorageThread::Start(SDL_Window* window, void* context) {
    SDL_Window* surface = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1, 1,
                                           SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!surface) return nullptr;
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
    void* shared = SDL_GL_CreateContext(surface);
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    // A new context is made current, and a context may be current on one thread only.
    SDL_GL_MakeCurrent(window, context);
    if (!shared) {
        SDL_DestroyWindow(surface);
        return nullptr;
    }
    return std::unique_ptr<StorageThread>(new StorageThread(surface, shared));
}

StorageThread::StorageThread(SDL_Window* surface, void* context)
    : _surface(surface), _context(context), _thread([this] { Serve(); }) {}

StorageThread::~StorageThread() {
    {
        const std::lock_guard lock(_mutex);
        _isStopping = true;
        _asked.notify_all();
    }
    _thread.join();
    for (const auto& order : _queue) order->Deliver(0);
    SDL_GL_DeleteContext(_context);
    SDL_DestroyWindow(_surface);
}

std::shared_ptr<StorageThread::Order> StorageThread::Ask(std::function<unsigned()> make) {
    std::shared_ptr<Order> order(new Order(std::move(make)));
    const std::lock_guard lock(_mutex);
    _queue.push_back(order);
    _asked.notify_all();
    return order;
}

void StorageThread::Serve() {
    SDL_GL_MakeCurrent(_surface, _context);
    while (const auto order = Next()) {
        const unsigned handle = order->_make();
        // A texture that is bound in any context outlives its deletion.
        glBindTexture(GL_TEXTURE_2D, 0);
        // The main context may read the storage only once it is complete.
        glFinish();
        order->Deliver(handle);
    }
    SDL_GL_MakeCurrent(_surface, nullptr);
    // SDL keeps the current context of each thread, and frees that of its own threads alone.
    SDL_TLSCleanup();
}

std::shared_ptr<StorageThread::Order> StorageThread::Next() {
    std::unique_lock lock(_mutex);
    while (true) {
        _asked.wait(lock, [this] { return _isStopping || !_queue.empty(); });
        if (_isStopping) return nullptr;
        auto order = std::move(_queue.front());
        _queue.pop_front();
        // Storage that nobody wants any more is not made.
        if (!order->IsDropped()) return order;
        order->Deliver(0);
    }
}

}  // namespace Engine
