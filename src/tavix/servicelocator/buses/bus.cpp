/*
 * Keeps a map of listeners for each payload type, and links from marker interfaces to the types
 * registered under them. Following a marker puts the listener into the map of each type linked at
 * that moment, so types registered later are not covered.
 */
#include "tavix/servicelocator/buses/bus.h"

#include <algorithm>

namespace Kleb::Tavix::ServiceLocator {

void Bus::Register(const TypeInfo& type, bool includeInterfaces) {
    if (HasType(type.key)) throw AlreadyRegisteredException(type.key);
    if (includeInterfaces) {
        for (const TypeKey marker : TypeInfoExtensions::GetMarkerInterfaces(type, _rootInterface)) {
            if (marker != type.key) _typeLinkDict[marker].push_back(type.key);
        }
    }
    _typeDelegateMapDict[type.key] = {};
}

std::vector<Bus::CallbackMap*> Bus::MapsOf(TypeKey type) {
    if (CallbackMap* own = GetCallbackMap(type)) return {own};
    std::vector<CallbackMap*> maps;
    if (!_typeLinkDict.contains(type)) return maps;
    for (const TypeKey linked : _typeLinkDict.at(type)) {
        if (CallbackMap* map = GetCallbackMap(linked)) maps.push_back(map);
    }
    return maps;
}

void Bus::Follow(TypeKey type, const Listener& listener, int invocationOrder) {
    for (CallbackMap* map : MapsOf(type)) {
        // A new object at a dead owner's address must not be taken for a duplicate.
        for (const auto& [key, known] : CallbackMap(*map)) {
            // The loop walks a copy because this changes the map.
            if (!known.IsAlive()) map->Remove(key);
        }
        // Leaves room for more listeners of the same order: order 0 takes 0, 1, 2 and order 1
        // starts at 2147483649. The product fits in 64 bits for any int.
        PositionKey key = invocationOrder * GAP_FACTOR;
        while (map->ContainsKey(key)) ++key;
        map->Add(key, listener);
    }
}

void Bus::Unfollow(TypeKey type, const Listener& listener) {
    for (CallbackMap* map : MapsOf(type)) map->RemoveValue(listener);
}

void Bus::RemoveAllListeners(TypeKey type) {
    if (CallbackMap* map = GetCallbackMap(type)) map->Clear();
}

std::vector<Bus::CallbackMap::Pair> Bus::SortedListeners(TypeKey type) {
    std::vector<CallbackMap::Pair> listeners;
    // Copied, so listeners can follow or unfollow while the result is being walked.
    if (const CallbackMap* map = GetCallbackMap(type)) listeners.assign(map->begin(), map->end());
    std::erase_if(listeners, [](const auto& pair) { return !pair.second.IsAlive(); });
    std::ranges::sort(listeners, {}, &CallbackMap::Pair::first);
    return listeners;
}

}  // namespace Kleb::Tavix::ServiceLocator
