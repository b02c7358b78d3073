#pragma once

#include "brenic/brenic.h"
#include "engine/core/delegate.h"

namespace Kleb::Brenic::Core {

/// Polls whether the device reports any network, and tells listeners of a change. It sends no request.
class ConnectionListener {
public:
    static void Init();
    static bool Reachable();

    /// Plain listeners are dropped when a scene unloads.
    static void AddListener(Delegate<bool> listener);
    static void RemoveListener(const Delegate<bool>& listener);
    static void AddPersistentListener(Delegate<bool> listener);
    static void RemovePersistentListener(const Delegate<bool>& listener);

private:
    struct ConnectionParams;

    static void PeriodicCheck(float);
};

}  // namespace Kleb::Brenic::Core
