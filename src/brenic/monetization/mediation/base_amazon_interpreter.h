#pragma once

#include "brenic/monetization/ad_interfaces.h"
#include "platform/java/java.h"

namespace Kleb::Brenic::Monetization::Internal {

/// Asks the pre-bid SDK for a bid on a slot. A failed bid is an answer like any other, and is passed on.
class BaseAmazonInterpreter {
public:
    /// Gets the ad unit, a key and the SDK's answer: the arguments of a local extra parameter.
    using ExtraCallback = Delegate<Text, Text, const Platform::JavaObject&>;
    /// For a mediation that takes bids as text: gets the network's key, its data, and whether there is a bid.
    using NetworkDataCallback = Delegate<Text, Text, bool>;

    virtual ~BaseAmazonInterpreter() = default;
    virtual void Initialize(Text key) = 0;
    virtual void SetAdNetworkInfo(Mediations mediation) = 0;
    virtual bool IsInitialized() = 0;
    virtual void RequestBanner(Text adUnit, Text uuid, ExtraCallback callback, bool isLeader) = 0;
    virtual void RequestBanner(Text uuid, NetworkDataCallback callback, bool isLeader) = 0;
    virtual void RequestVideoAd(Text adUnit, Text uuid, ExtraCallback callback) = 0;
    virtual void RequestVideoAd(Text uuid, NetworkDataCallback callback, bool isRewarded) = 0;
};

class AmazonInterpreterPlaceholder : public BaseAmazonInterpreter {
public:
    void Initialize(Text) override {}
    void SetAdNetworkInfo(Mediations) override {}
    bool IsInitialized() override { return true; }
    void RequestBanner(Text, Text, ExtraCallback, bool) override {}
    void RequestBanner(Text, NetworkDataCallback, bool) override {}
    void RequestVideoAd(Text, Text, ExtraCallback) override {}
    void RequestVideoAd(Text, NetworkDataCallback, bool) override {}
};

}  // namespace Kleb::Brenic::Monetization::Internal
