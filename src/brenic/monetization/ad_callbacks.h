#pragma once

#include "brenic/brenic.h"
#include "engine/core/event.h"
#include "engine/core/static.h"

namespace Kleb::Brenic::Monetization {

/// Tells listeners of ads that have loaded, with their revenue.
class AdCallbacks {
public:
    static void AddPersistentRewardedInterAdLoadListener(Delegate<float> listener) {
        Static<Lists>().OnRewardedInterstitialAdLoadPersistent += std::move(listener);
    }
    static void RemovePersistentRewardedInterAdLoadListener(const Delegate<float>& listener) {
        Static<Lists>().OnRewardedInterstitialAdLoadPersistent -= listener;
    }
    static void AddPersistentRewardedAdLoadListener(Delegate<float> listener) {
        Static<Lists>().OnRewardedAdLoadPersistent += std::move(listener);
    }
    static void RemovePersistentRewardedAdLoadListener(const Delegate<float>& listener) {
        Static<Lists>().OnRewardedAdLoadPersistent -= listener;
    }
    static void AddPersistentInterstitialAdLoadListener(Delegate<float> listener) {
        Static<Lists>().OnInterstitialAdLoadPersistent += std::move(listener);
    }
    static void RemovePersistentInterstitialAdLoadListener(const Delegate<float>& listener) {
        Static<Lists>().OnInterstitialAdLoadPersistent -= listener;
    }

private:
    struct Lists {
        Event<float> OnRewardedAdLoadPersistent;
        Event<float> OnInterstitialAdLoadPersistent;
        Event<float> OnRewardedInterstitialAdLoadPersistent;
    };
};

}  // namespace Kleb::Brenic::Monetization
