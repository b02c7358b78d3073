/*
 * Each state is made under one lock and recorded with its deleter, and ResetStatics destroys the
 * records from the back.
 */
#include "engine/core/static.h"

#include <mutex>
#include <vector>

namespace Engine {
namespace {

struct Entry {
    std::atomic<void*>* slot;
    void (*destroy)(void*);
};

struct Registry {
    // Recursive, because one state's constructor may ask for another.
    std::recursive_mutex mutex;
    std::vector<Entry> entries;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

bool TakeNewest(Entry& entry) {
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.mutex);
    if (registry.entries.empty()) return false;
    entry = registry.entries.back();
    registry.entries.pop_back();
    return true;
}

}  // namespace

void* Detail::CreateStatic(std::atomic<void*>& slot, void* (*create)(), void (*destroy)(void*)) {
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.mutex);
    // Another thread may have filled the slot while this one waited for the lock.
    if (!slot.load()) {
        slot.store(create());
        // Recorded only once built, so a state that this constructor asked for comes earlier and
        // is destroyed later.
        registry.entries.push_back({&slot, destroy});
    }
    return slot.load();
}

void ResetStatics() {
    // The lock is free during each destructor, and states made meanwhile are taken too.
    for (Entry entry{}; TakeNewest(entry);) {
        entry.destroy(entry.slot->load());
        entry.slot->store(nullptr);
    }
}

}  // namespace Engine
