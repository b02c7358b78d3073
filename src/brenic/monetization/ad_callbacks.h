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

private:
    struct Lists {
        Event<float> OnRewardedInterstitialAdLoadPersistent;
    };
};

}  // namespace Kleb::Brenic::Monetization
