/*
 * Decides whether a simulated load gets an ad and makes up that ad's details. The formats wait for
 * AuctionTime, then call RunAuction, and report LoadFailure when it gives nothing. Clicks on the
 * samples of every format come back through ClickSample.
 */
#include "phone/ads/ad_market.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/core/settings.h"
#include "engine/runtime/device.h"
#include "phone/kit/toast.h"

namespace Phone {
namespace {

constexpr int kLatencyMillis = 200;

struct Market {
    int fills = 0;
};

}  // namespace

std::optional<SampleFill> RunAuction(const std::string& format, const std::string& unit, const std::string& call) {
    const bool isDry = std::ranges::count(Split(Settings::Get("mediation.no_fill"), ","), unit) > 0;
    if (isDry || !Device::Get().IsOnline() || kMediation.Fails(call)) return std::nullopt;
    // The count is shared by all formats and moves on only with a fill, so successive ads differ
    // in their creative and identifier.
    const int creative = Static<Market>().fills++;
    // Prices are set per thousand ads while the revenue is for this one: an interstitial at 12
    // dollars gives 12 / 1000 = 0.012.
    const AdInfo info{
        .adUnitIdentifier = unit,
        .adFormat = format == "interstitial" ? "INTER" : ToUpper(format),
        .networkName = "Sample Network",
        .networkPlacement = "sample-" + format,
        .creativeIdentifier = Format("sample-{}", creative),
        .revenue = Settings::GetNumber("mediation.ecpm." + format) / 1000,
        .revenuePrecision = "exact",
        .latencyMillis = kLatencyMillis,
        .waterfallName = "Default Waterfall",
        .waterfallTestName = Settings::Get("mediation.waterfall_test"),
    };
    return SampleFill{info, creative};
}

AdErrorInfo LoadFailure() { return {Device::Get().IsOnline() ? "No fill" : "No network", "no network had an ad"}; }
Wait AuctionTime() { return WaitForSecondsRealtime(kLatencyMillis / 1000.0f); }

void ClickSample(const MaxSdkCallbacks::Format& events, const AdInfo& ad) {
    ShowToast("This is only a sample ad");
    events.OnAdClickedEvent(ad.adUnitIdentifier, &ad);
}

}  // namespace Phone
