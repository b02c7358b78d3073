/*
 * Builds bid requests for banner and video slots, sends them to Amazon's SDK and passes the
 * outcome to the caller's callback. Requests come in two forms: one hands over the SDK's answer
 * object together with the ad unit, the other turns a bid into text for a mediation that takes
 * network data. Both call back on failure as well, so a caller can go on without a bid.
 */
#include "brenic/monetization/mediation/amazon_interpreter_android.h"

#include "engine/runtime/device.h"
#include "platform/sdk/amazon_ads.h"

namespace Kleb::Brenic::Monetization::Internal {
namespace {

using namespace Platform::AmazonAds;

APSBannerAdRequest BannerRequest(Text slot, bool isLeader) {
    return isLeader ? APSBannerAdRequest{{.width = 728, .height = 90, .slot = slot}}
                    : APSBannerAdRequest{{.width = 320, .height = 50, .slot = slot}};
}

// The screen size is read anew for each request, as a fullscreen video has no fixed size.
APSVideoAdRequest VideoRequest(Text slot) { return {{Screen::Get().width, Screen::Get().height, slot}}; }

void LoadAsExtra(auto request, Text adUnit, const BaseAmazonInterpreter::ExtraCallback& callback) {
    // The handlers keep their own copy of the callback, since the answer can come after this
    // function has returned. The key tells the receiver whether the object is a bid or an error.
    request.onSuccess = [=](const Answer& bid) { callback(adUnit, "amazon_ad_response", bid); };
    request.onFailedWithError = [=](const Answer& error) { callback(adUnit, "amazon_ad_error", error); };
    Amazon::Get().LoadAd(request);
}

void LoadAsNetworkData(auto request, Amazon::Format format,
                       const BaseAmazonInterpreter::NetworkDataCallback& callback) {
    // Copies just the slot out, so the handler does not have to hold the request it is stored in.
    request.onSuccess = [=, slot = request.slot](const Answer& bid) {
        callback(Amazon::Get().IronSourceNetworkKey(), Amazon::Get().GetNetworkData(format, slot, bid), true);
    };
    // Without a bid the key and data are empty, so the receiver must go by the flag.
    request.onFailedWithError = [=](const Answer&) { callback("", "", false); };
    Amazon::Get().LoadAd(request);
}

}  // namespace

void AmazonInterpreterAndroid::Initialize(Text key) { Amazon::Get().Initialize(key); }
bool AmazonInterpreterAndroid::IsInitialized() { return Amazon::Get().IsInitialized(); }

void AmazonInterpreterAndroid::SetAdNetworkInfo(Mediations mediation) {
    // Any mediation other than LevelPlay is announced as MAX.
    Amazon::Get().SetAdNetworkInfo(
        {mediation == Mediations::LevelPlay ? DTBAdNetwork::IRON_SOURCE : DTBAdNetwork::MAX});
}

void AmazonInterpreterAndroid::RequestBanner(Text adUnit, Text uuid, ExtraCallback callback, bool isLeader) {
    LoadAsExtra(BannerRequest(uuid, isLeader), adUnit, callback);
}

void AmazonInterpreterAndroid::RequestBanner(Text uuid, NetworkDataCallback callback, bool isLeader) {
    LoadAsNetworkData(BannerRequest(uuid, isLeader), Amazon::Format::Banner, callback);
}

void AmazonInterpreterAndroid::RequestVideoAd(Text adUnit, Text uuid, ExtraCallback callback) {
    LoadAsExtra(VideoRequest(uuid), adUnit, callback);
}

void AmazonInterpreterAndroid::RequestVideoAd(Text uuid, NetworkDataCallback callback, bool isRewarded) {
    // The request is the same for both kinds of video; the flag only sets the format in which the
    // bid is encoded.
    LoadAsNetworkData(VideoRequest(uuid), isRewarded ? Amazon::Format::Rewarded : Amazon::Format::Interstitial,
                      callback);
}

}  // namespace Kleb::Brenic::Monetization::Internal
