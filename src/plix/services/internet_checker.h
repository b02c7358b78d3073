#pragma once

#include "plix/services/hub_event.h"

namespace Plix {

enum class NetStatus { PendingCheck = 0, NoDNSConnection = 1, WalledGarden = 2, Connected = 3 };

/// The game's own test of whether the internet can be reached: one probe a second, from the boot on. It announces each
/// change on the hub, and counts the seconds spent online and offline.
class InternetChecker : public HubListener, public SingleInstance<InternetChecker> {
public:
    NetStatus status = NetStatus::PendingCheck;
    /// False until the first probe has succeeded.
    bool isConnected = false;

    // Seconds since they were last saved.
    static float& onlineTime();
    static float& offlineTime();

    void Init();

protected:
    void OnCreate() override { SetInstance(this); }
    void OnEnable() override;
    void Update() override;

private:
    Sequence ProbeForever();
    Sequence Probe();
    static void SaveTime();
};

}  // namespace Plix
