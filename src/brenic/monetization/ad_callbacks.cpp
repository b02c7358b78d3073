/*
 * Keeps the listeners in two statics, one for loads and one for dismissals, and passes each load
 * on to the lists that should hear it.
 */
#include "brenic/monetization/ad_callbacks.h"

#include "engine/core/static.h"
#include "engine/scene/scenes.h"

namespace Kleb::Brenic::Monetization {

template <class... Args>
AdCallbacks::Lists<Args...>::Lists() {
    // The handler keeps `this` and is not taken off here, so a Lists must stay at its address for
    // as long as scenes unload.
    Scenes::Unloaded() += [this](const SceneInfo&) {
        for (auto* pair : {&rewarded, &interstitial, &rewardedInter}) pair->plain.Clear();
    };
}

AdCallbacks::Lists<float>& AdCallbacks::Loaded() { return Static<Lists<float>>(); }
AdCallbacks::Lists<>& AdCallbacks::Dismissed() { return Static<Lists<>>(); }

void AdCallbacks::RaiseInterstitialLoaded(float revenue) {
    Loaded().interstitial.Notify(revenue);
    Loaded().rewardedInter.Notify(revenue);
}

void AdCallbacks::RaiseRewardedLoaded(float revenue) {
    Loaded().rewarded.Notify(revenue);
    Loaded().rewardedInter.Notify(revenue);
}

}  // namespace Kleb::Brenic::Monetization
