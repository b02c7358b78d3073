/*
 * Requests Amazon bids on Android behind the BaseAmazonInterpreter interface, so that callers need
 * not know the platform's SDK.
 */
#pragma once

#include "brenic/monetization/mediation/base_amazon_interpreter.h"

namespace Kleb::Brenic::Monetization::Internal {

// Has no fields of its own: the methods all work on the SDK's shared instance, so two objects
// would share one initialization.
class AmazonInterpreterAndroid : public BaseAmazonInterpreter {
public:
    void Initialize(Text key) override;
    void SetAdNetworkInfo(Mediations mediation) override;
    bool IsInitialized() override;
    void RequestBanner(Text adUnit, Text uuid, ExtraCallback callback, bool isLeader) override;
    void RequestBanner(Text uuid, NetworkDataCallback callback, bool isLeader) override;
    void RequestVideoAd(Text adUnit, Text uuid, ExtraCallback callback) override;
    void RequestVideoAd(Text uuid, NetworkDataCallback callback, bool isRewarded) override;
};

}  // namespace Kleb::Brenic::Monetization::Internal
