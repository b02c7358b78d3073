/*
 * Lets the game subscribe to loads and dismissals of full-screen ads, and lets the controllers
 * announce them. Two sets of lists lie behind the static methods: load listeners get a revenue,
 * dismissal listeners get nothing. Each set has a pair of lists, plain and persistent, for every
 * kind of ad. An Add or Remove method touches one list of one pair, while a Raise method notifies
 * whole pairs.
 */
#pragma once

#include "brenic/core/listener_control_extensions.h"

namespace Kleb::Brenic::Monetization {

/// Tells of full-screen ads, whichever module serves them. Plain listeners are dropped when a scene unloads, and one
/// that fails does not stop the others.
class AdCallbacks {
public:
    /// Gets the revenue of one impression.
    using LoadListener = Delegate<float>;

    // "RewardedInter" hears the loads of both kinds.
    static void AddRewardedAdLoadListener(const LoadListener& listener) { Loaded().rewarded.plain += listener; }
    // Takes the listener off the plain list only; one that was added as persistent needs the
    // persistent counterpart.
    static void RemoveRewardedAdLoadListener(const LoadListener& listener) { Loaded().rewarded.plain -= listener; }
    // Nothing here ever clears the persistent lists, so whoever adds a listener must remove it
    // before the object behind it goes away.
    static void AddPersistentRewardedAdLoadListener(const LoadListener& listener) {
        Loaded().rewarded.persistent += listener;
    }
    static void RemovePersistentRewardedAdLoadListener(const LoadListener& listener) {
        Loaded().rewarded.persistent -= listener;
    }
    static void AddRewardedInterAdLoadListener(const LoadListener& listener) {
        Loaded().rewardedInter.plain += listener;
    }
    static void RemoveRewardedInterAdLoadListener(const LoadListener& listener) {
        Loaded().rewardedInter.plain -= listener;
    }
    static void AddPersistentRewardedInterAdLoadListener(const LoadListener& listener) {
        Loaded().rewardedInter.persistent += listener;
    }
    static void RemovePersistentRewardedInterAdLoadListener(const LoadListener& listener) {
        Loaded().rewardedInter.persistent -= listener;
    }
    // Loads of interstitials alone can be heard only persistently: there is no plain counterpart,
    // although RewardedInter offers both.
    static void AddPersistentInterstitialAdLoadListener(const LoadListener& listener) {
        Loaded().interstitial.persistent += listener;
    }
    static void RemovePersistentInterstitialAdLoadListener(const LoadListener& listener) {
        Loaded().interstitial.persistent -= listener;
    }

    // "RewardedInter" hears no dismissal: those count for the kind that was really shown.
    static void AddRewardedAdDismissedListener(const Action& listener) { Dismissed().rewarded.plain += listener; }
    static void RemoveRewardedAdDismissedListener(const Action& listener) { Dismissed().rewarded.plain -= listener; }
    static void AddPersistentRewardedAdDismissedListener(const Action& listener) {
        Dismissed().rewarded.persistent += listener;
    }
    static void RemovePersistentRewardedAdDismissedListener(const Action& listener) {
        Dismissed().rewarded.persistent -= listener;
    }
    static void AddInterstitialAdDismissedListener(const Action& listener) {
        Dismissed().interstitial.plain += listener;
    }
    static void RemoveInterstitialAdDismissedListener(const Action& listener) {
        Dismissed().interstitial.plain -= listener;
    }
    static void AddPersistentInterstitialAdDismissedListener(const Action& listener) {
        Dismissed().interstitial.persistent += listener;
    }
    static void RemovePersistentInterstitialAdDismissedListener(const Action& listener) {
        Dismissed().interstitial.persistent -= listener;
    }
    static void AddRewardedInterAdDismissedListener(const Action& listener) {
        Dismissed().rewardedInter.plain += listener;
    }
    static void RemoveRewardedInterAdDismissedListener(const Action& listener) {
        Dismissed().rewardedInter.plain -= listener;
    }
    static void AddPersistentRewardedInterAdDismissedListener(const Action& listener) {
        Dismissed().rewardedInter.persistent += listener;
    }
    static void RemovePersistentRewardedInterAdDismissedListener(const Action& listener) {
        Dismissed().rewardedInter.persistent -= listener;
    }

    // For the controllers.
    static void RaiseInterstitialLoaded(float revenue);
    // Expects the revenue of one impression and not an eCPM: a controller that knows an eCPM of 12
    // has to pass 0.012.
    static void RaiseRewardedLoaded(float revenue);
    static void RaiseInterstitialDismissed() { Dismissed().interstitial.Notify(); }
    static void RaiseRewardedDismissed() { Dismissed().rewarded.Notify(); }

private:
    // `Args` is what a listener is called with. Lists<float> and Lists<> are different types, so
    // Static yields a separate object for loads and for dismissals.
    template <class... Args>
    struct Lists {
        ListenerPair<Args...> rewarded;
        ListenerPair<Args...> interstitial;
        // Has listeners of its own and is no union of the other two; it hears loads because both
        // load methods notify it as well.
        ListenerPair<Args...> rewardedInter;

        // The body is in the source file, so a Lists can be constructed only there, through Loaded
        // and Dismissed.
        Lists();
    };

    static Lists<float>& Loaded();
    static Lists<>& Dismissed();
};

}  // namespace Kleb::Brenic::Monetization
