/*
 * Watches the device's online state by polling and passes changes to listeners. Init takes the
 * poll interval from the remote config, makes a first reading and registers PeriodicCheck, which
 * compares the device with the stored state and calls ReadStatus when they differ.
 */
#include "brenic/core/tracking/connection_listener.h"

#include "brenic/core/listener_control_extensions.h"
#include "brenic/core/periodic_updater.h"
#include "brenic/data/remote_config/rc.h"
#include "engine/core/static.h"
#include "engine/runtime/device.h"
#include "engine/scene/scenes.h"

namespace Kleb::Brenic::Core {
namespace {

struct ConnectionState {
    bool reachable = false;
    ListenerPair<bool> onConnectionStatusChanged;
};

ConnectionState& State() { return Static<ConnectionState>(); }

void ReadStatus() {
    // Stored before the listeners are told, so Reachable() already gives them the new value.
    State().reachable = Device::Get().IsOnline();
    State().onConnectionStatusChanged.Notify(State().reachable);
}

}  // namespace

struct ConnectionListener::ConnectionParams {
    /// Seconds between polls.
    int interval = 5;

    void DescribeJson(JsonFields& fields) { fields("interval", interval); }
};

void ConnectionListener::Init() {
    const auto params =
        GameData::RemoteConfigManager::GetJsonClass(GameData::RC::BRX_network_connectivity, ConnectionParams{});
    // Listeners added before this hear the first reading, changed or not; those added later have
    // to ask Reachable() for the present state.
    ReadStatus();
    Scenes::Unloaded() += [](const SceneInfo&) { State().onConnectionStatusChanged.plain.Clear(); };
    // The last argument keeps the polling going during pauses, as long as frames are run.
    PeriodicUpdater::AddPeriodicUpdateListener(&PeriodicCheck, static_cast<float>(params.interval), true);
}

void ConnectionListener::PeriodicCheck(float) {
    // ConnectionTracker relies on being called for changes, since it counts the time before a call
    // to the opposite state.
    if (Device::Get().IsOnline() != Reachable()) ReadStatus();
}

bool ConnectionListener::Reachable() { return State().reachable; }

void ConnectionListener::AddListener(Delegate<bool> listener) {
    State().onConnectionStatusChanged.plain += std::move(listener);
}
void ConnectionListener::RemoveListener(const Delegate<bool>& listener) {
    State().onConnectionStatusChanged.plain -= listener;
}

void ConnectionListener::AddPersistentListener(Delegate<bool> listener) {
    State().onConnectionStatusChanged.persistent += std::move(listener);
}
void ConnectionListener::RemovePersistentListener(const Delegate<bool>& listener) {
    State().onConnectionStatusChanged.persistent -= listener;
}

}  // namespace Kleb::Brenic::Core
