/*
 * Simulates the bidding that comes before the mediation's own auction. Banner and video requests
 * both go through Bid, which answers later on the main thread with a stub response or a stub
 * error. Whether a bid succeeds depends on the start having finished, on the network and on the
 * failures set for the service.
 */
#include "engine/core/format.h"
#include "engine/runtime/device.h"
#include "phone/kit/java_stub.h"
#include "phone/modules.h"
#include "platform/sdk/amazon_ads.h"

namespace Phone {
namespace {

using namespace AmazonAds;

constexpr Service kService("pre_bid");

class SimulatedPreBid : public Amazon {
public:
    void Initialize(const std::string& appId) override {
        kService.Enter("initialize", {{"appId", appId}});
        // The flag changes only when the answer arrives, and a start that fails clears it even
        // after an earlier success.
        kService.AnswerOnMainThread("initialize", [this] { _isInitialized = !kService.Fails("initialize"); });
    }

    void SetAdNetworkInfo(AdNetworkInfo info) override {
        kService.Enter("setAdNetworkInfo", {{"network", static_cast<int>(info.network)}});
    }
    bool IsInitialized() override { return _isInitialized; }
    void LoadAd(const APSBannerAdRequest& request) override { Bid("loadBanner", request); }
    void LoadAd(const APSVideoAdRequest& request) override { Bid("loadVideo", request); }
    std::string IronSourceNetworkKey() override { return "sample-network"; }

    // Gives back the format and slot as JSON text. The answer to the bid plays no part in it.
    std::string GetNetworkData(Format format, const std::string& slot, const Answer&) override {
        return Json{{"format", static_cast<int>(format)}, {"slot", slot}}.dump();
    }

private:
    void Bid(const std::string& call, const APSAdRequest& request) {
        kService.Enter(call, {{"slot", request.slot}, {"width", request.width}, {"height", request.height}});
        // The request is copied, as the answer comes after the caller has returned. The conditions
        // are checked at that moment, so a bid asked for just before the start finishes can still
        // succeed.
        kService.AnswerOnMainThread(call, [this, call, request] {
            if (_isInitialized && Device::Get().IsOnline() && !kService.Fails(call)) {
                return request.onSuccess(JavaStub(kService, "sample.prebid.Response").Object());
            }
            request.onFailedWithError(JavaStub(kService, "sample.prebid.Error").Object());
        });
    }

    bool _isInitialized = false;
};

}  // namespace

Module PreBidModule() {
    return {{"pre_bid"}, {{"sdk.pre_bid", "on", "whether the build has the pre-bid SDK", Settings::Switch()}}, [] {
                if (Settings::GetBool("sdk.pre_bid")) Amazon::Provide(std::make_unique<SimulatedPreBid>());
            }};
}

}  // namespace Phone
