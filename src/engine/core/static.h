#pragma once

#include <atomic>

namespace Engine {

namespace Detail {
void* CreateStatic(std::atomic<void*>& slot, void* (*create)(), void (*destroy)(void*));
}

/// The one `T` of the running application: made on first use, destroyed when the application shuts down.
/// A static facade keeps its state here, never in a global, so that the game can be started twice in one process.
template <class T>
T& Static() {
    static std::atomic<void*> slot;
    void* instance = slot.load(std::memory_order_acquire);
    if (!instance) {
        instance = Detail::CreateStatic(
            slot, []() -> void* { return new T(); }, [](void* object) { delete static_cast<T*>(object); });
    }
    return *static_cast<T*>(instance);
}

/// Destroys all static state, newest first.
void ResetStatics();

}  // namespace Engine
