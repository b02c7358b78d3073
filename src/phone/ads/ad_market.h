#pragma once

#include "engine/time/sequence.h"
#include "phone/kit/service.h"
#include "platform/sdk/max_sdk.h"

// What the formats of the simulated mediation share.
namespace Phone {

constexpr Service kMediation("mediation");

struct SampleFill {
    AdInfo info;
    int creative = 0;
};

/// An ad for the unit, unless the phone is offline or the settings say that there is no fill.
/// `format` is "banner", "interstitial" or "rewarded", and `call` the name under which the load can be made to fail.
std::optional<SampleFill> RunAuction(const std::string& format, const std::string& unit, const std::string& call);
AdErrorInfo LoadFailure();
/// The time that an auction takes. It ends only while the application is in front.
Wait AuctionTime();
/// Tells the player that a sample leads nowhere, and the application of the click.
void ClickSample(const MaxSdkCallbacks::Format& events, const AdInfo& ad);

}  // namespace Phone
