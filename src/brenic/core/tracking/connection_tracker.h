#pragma once

#include "brenic/brenic.h"

namespace Kleb::Brenic::Core {

/// Adds up, across runs, the seconds spent in the foreground with and without a connection.
class ConnectionTracker {
public:
    static void Init();

    // What is stored.
    static float GetTotalOnlineTime();
    static float GetTotalOfflineTime();
    static void SetTotalOnlineTime(float seconds);
    static void SetTotalOfflineTime(float seconds);

    // With the span that is still running.
    static float GetOnlineTime();
    static float GetOfflineTime();
    /// 0 before any time has passed.
    static float GetOfflineRatio();

private:
    static void UpdateTimes(bool reachable);
    static void OnPauseStateChanged(bool paused);
    static void OnConnectionChanged(bool reachable);
};

}  // namespace Kleb::Brenic::Core
