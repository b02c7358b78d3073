#pragma once

#include <cstdint>

#include "engine/core/ref.h"
#include "tavix/servicelocator/buses/listener.h"
#include "tavix/servicelocator/types/type_info.h"
#include "tavix/tools/map.h"

namespace Kleb::Tavix::ServiceLocator {

/// The listeners of each payload type in their order: the part that the event, stream and timer buses share.
class Bus : public Tracked {
public:
    /// Lower keys are called first.
    using PositionKey = std::int64_t;
    using CallbackMap = Tools::Map<PositionKey, Listener>;

    /// The distance between two invocation orders on the line of keys.
    static constexpr PositionKey GAP_FACTOR = 2147483649;

    /// Throws AlreadyRegisteredException.
    void Register(const TypeInfo& type, bool includeInterfaces);
    bool HasType(TypeKey type) const { return _typeDelegateMapDict.contains(type) || _typeLinkDict.contains(type); }

    /// Throws std::invalid_argument when the listener already follows the type.
    void Follow(TypeKey type, const Listener& listener, int invocationOrder = 0);
    void Unfollow(TypeKey type, const Listener& listener);
    void RemoveAllListeners(TypeKey type);
    /// Forgets the payload types; the marker interfaces stay.
    void Reset() { _typeDelegateMapDict.clear(); }
    CallbackMap* GetCallbackMap(TypeKey type) { return _typeDelegateMapDict.Find(type); }

protected:
    explicit Bus(TypeKey rootInterface) : _rootInterface(rootInterface) {}

    /// The living listeners by rising key. A type without a map has none.
    std::vector<CallbackMap::Pair> SortedListeners(TypeKey type);

private:
    /// The type's own map, or those of the types under a marker interface.
    std::vector<CallbackMap*> MapsOf(TypeKey type);

    TypeKey _rootInterface;
    OrderedMap<TypeKey, CallbackMap> _typeDelegateMapDict;
    OrderedMap<TypeKey, std::vector<TypeKey>> _typeLinkDict;
};

}  // namespace Kleb::Tavix::ServiceLocator
