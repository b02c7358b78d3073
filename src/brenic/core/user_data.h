#pragma once

#include <string>

#include "brenic/brenic.h"
#include "engine/core/delegate.h"

namespace Kleb::Brenic::Core {

/// What the framework stores about the user: sampling group, first version, progress, and the no-ads and pro states.
class UserData {
public:
    static void Init();

    /// From 0 to 99, drawn once for each installation.
    static int GetGroup();
    static bool GroupIncludes(int limit) { return GetGroup() < limit; }
    static std::string GetFirstVersion();
    /// The running version is the one that was installed first.
    static bool IsNewUser();

    static int GetProgress();
    /// Progress only rises, except in admin mode, and never passes the last level. Reaching that calls the last-level
    /// listeners instead of the progress listeners.
    static void SetProgress(int progress);
    static void SetLastLevel(int level);
    static void AddProgressListener(Delegate<int> listener);
    static void RemoveProgressListener(const Delegate<int>& listener);
    static void AddLastLevelReachedListener(Action listener);
    static void RemoveLastLevelReachedListener(const Action& listener);

    /// Any form of no-ads or pro, unless admin mode forces the answer.
    static bool HasNoAds();
    static bool HasPermanentNoAds();
    static bool HasTempNoAds();
    static void SetNoAds();
    static void RevokeNoAds();
    /// Adds to what remains; `days` may be negative or fractional.
    static void SetTempNoAds(float days);
    static void RevokeTempNoAds();
    /// Makes HasNoAds true for the time being, without storing anything.
    static void SuppressAds(bool suppress);

    static bool HasPro();
    static bool HasTempPro();
    static void SetPro();
    static void RevokePro();
    static void SetTempPro(float days);
    static void RevokeTempPro();

    static void AddNoAdsStatusListener(Delegate<bool> listener);
    static void RemoveNoAdsStatusListener(const Delegate<bool>& listener);
    static void AddNoAdsPermanentStatusListener(Delegate<bool> listener);
    static void RemoveNoAdsPermanentStatusListener(const Delegate<bool>& listener);
    static void AddProStatusListener(Delegate<bool> listener);
    static void RemoveProStatusListener(const Delegate<bool>& listener);

    static std::string GetFBID();
    static void SetFBID(const std::string& id);
    static void SetInstallerPackageName(const std::string& packageName);

private:
    static void InitEntitlements();
};

}  // namespace Kleb::Brenic::Core
