#pragma once

#include <string>

#include "brenic/brenic.h"
#include "engine/core/delegate.h"

namespace Kleb::Brenic::Admin {

struct AdStats {
    int ImpressionCount = 0;
    int NoFillCount = 0;
};

struct DetailedAdStats {
    int ImpressionCount = 0;
    int NoFillCount = 0;
    int NoConnectionCount = 0;
    int CooldownCount = 0;
    int LowLevelCount = 0;
    int LowEcpmCount = 0;
};

/// The switch of admin mode, and what an admin has forced. A device is switched on by drawing the remote admin code on
/// its screen (see admin_gesture.h); debug builds always are. Only the code's digest is ever stored.
class SuperUser {
public:
    static void Init();
    static bool IsActive();
    /// Does nothing on a device that is active already, or barred.
    static void Activate();
    /// Also bars the device, until the code changes while it is active with the old one.
    static void Deactivate();
    static void AddAdminActivatedListener(Action callback);
    static void RemoveAdminActivatedListener(const Action& callback);
    static void CloseAdminPanel();
    /// Starts listening for the code from its beginning.
    static void ListenForTaps();

    static std::string GetModifiedRemoteConfigString();
    static void SetModifiedRemoteConfigString(const std::string& value);

    /// A JSON object from ad type to module name, which the next start obeys. "" is none.
    static bool HasForcedMediation();
    static std::string GetForcedMediation();
    static void SetForcedMediation(const std::string& value);

    static bool HasForcedAdsStatus();
    /// True when ads are forced on.
    static bool GetForcedAds();
    static void ForceAds(bool force);
    static void RevokeForcedAdsStatus();

    // Counted by the ad controllers, for this run only.
    static AdStats& BannerStats();
    static AdStats& RewardedStats();
    static DetailedAdStats& InterStats();

private:
    static void ConfigureAdminComponents();
    static void RecheckAdminCode();
};

}  // namespace Kleb::Brenic::Admin
