#pragma once

#include "brenic/brenic.h"
#include "engine/core/delegate.h"
#include "engine/core/enum_names.h"

namespace Kleb::Brenic::Tools {

enum class Penalty { None = 0, Green = 1, Yellow = 2, Red = 3, Black = 4 };
ENGINE_ENUM_NAMES(Penalty, None, Green, Yellow, Red, Black)

/// Rates how many of the recent sessions' interstitials a player has missed by being offline. The level rises only
/// while the device is offline, and is None again as soon as the connection returns.
class PenaltyManager {
public:
    using Listener = Delegate<Penalty>;

    static void Init();
    static Penalty Status();

    /// Plain listeners are dropped when a scene unloads.
    static void AddListener(Listener listener);
    static void RemoveListener(const Listener& listener);
    static void AddPersistentListener(Listener listener);
    static void RemovePersistentListener(const Listener& listener);

    /// One that was shown, or that was due while no ad was to be had.
    static void RegisterInterstitialWatched();
    static void RegisterInterstitialMissed();
    /// 1 while no interstitial has been missed.
    static float GetWatchedInterstitialRatio();

    /// Applies at once, and again whenever the device is offline. None goes back to the computed level.
    static void ForcePenaltyStatus(Penalty status);
};

}  // namespace Kleb::Brenic::Tools
