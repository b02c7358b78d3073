/*
 * Connects the banner logic to the SDK: handlers turn SDK banner events into calls on the base
 * logic, and the create, load and manual-flow operations go to the unit whose turn it is by the
 * request count. When a unit loads, its name is stored in _loadedAdUnitId, which showing, hiding
 * and destroying use from then on. Beside this, the constructor starts a coroutine that waits for
 * the pre-bid SDK and then requests a banner bid.
 */
#include "brenic/monetization/mediation/max/max_banner_controller.h"

#include "brenic/core/config/brenic_data.h"
#include "brenic/core/log.h"
#include "brenic/tools/device/native_data.h"
#include "engine/core/random.h"

namespace Kleb::Brenic::Monetization::Internal::Max {
namespace {

using Platform::MaxSdkUtils;

// Five waits in WaitForPreBid last 0 + 1 + 3 + 7 + 15 = 26 seconds at most.
constexpr int kPreBidWaits = 5;
const Vec2 kStandardBanner{320, 50};
const Vec2 kLeaderboard{728, 90};

// Without rotation the list holds a single unit, so the request count modulo its size is always 0.
// The list must not be empty, because the base constructor reads its first element with at(0),
// which throws.
AdUnits BannerUnits() {
    const bool isMultiUnit = MaxAdManager::multipleAdUnitConfig().bannerActive;
    return {isMultiUnit,
            isMultiUnit ? BrenicData::GetApplovinBannerAlternativeAdUnits()
                        : std::vector{BrenicData::GetApplovinBannerAdUnit()},
            &BaseMaxInterpreter::SetBannerExtraParameter, &BaseMaxInterpreter::SetBannerLocalExtraParameter};
}

const char* Flag(bool value) { return value ? "true" : "false"; }

}  // namespace

MaxBannerController::MaxBannerController(BaseMaxInterpreter& instance, BaseAmazonInterpreter& amazonInstance)
    : MaxController(instance, amazonInstance, BannerUnits()) {
    CoroutineManager::Invoke(RequestPreBid());
}

// A tablet tries the leaderboard slot first and falls back to the banner slot if that is empty.
// With no slot at all the coroutine ends before any waiting.
Sequence MaxBannerController::RequestPreBid() {
    const bool isTablet = MaxSdkUtils::Get().IsTablet();
    std::string slot = isTablet ? BrenicData::GetAmazonMaxLeaderSlotUUID() : "";
    if (slot.empty()) slot = BrenicData::GetAmazonMaxBannerSlotUUID();
    if (slot.empty()) co_return;
    co_await WaitForPreBid(kPreBidWaits);
    _amazonInstance.RequestBanner(amazonAdUnitId(), slot, PassOnPreBid(), isTablet);
}

void MaxBannerController::SetEventsInternal() {
    MaxSdkCallbacks::Format& sdk = MaxSdkCallbacks::Get().Banner;
    // A banner has no separate display event here, so each load, including an automatic refresh,
    // counts as shown and as an impression. The unit is stored first, so that a show or hide made
    // from OnBannerShown already reaches it.
    _events.Add(sdk.OnAdLoadedEvent, [this](Text unit, const AdInfo* info) {
        const AdInfo ad = DetailsOf(info);
        _loadedAdUnitId = unit;
        OnBannerShown(unit, ad.networkName, ad.revenue, unit);
        OnBannerImpressionTracked(static_cast<float>(ad.revenue * kImpressionsPerEcpm), ad.latencyMillis);
    });
    _events.Add(sdk.OnAdLoadFailedEvent, [this](Text, const AdErrorInfo& error) {
        OnBannerFailedToLoad(error.message + " " + error.adLoadFailureInfo);
    });
    _events.Add(sdk.OnAdClickedEvent, [this](Text, const AdInfo* info) {
        const AdInfo ad = DetailsOf(info);
        OnBannerClicked(ad.networkName, ad.networkPlacement, ad.creativeIdentifier, ad.revenue);
    });
    _events.Add(sdk.OnAdCollapsedEvent, [this](Text, const AdInfo*) { OnBannerCollapsed(); });
    _events.Add(sdk.OnAdExpandedEvent, [this](Text, const AdInfo*) { OnBannerExpanded(); });
}

void MaxBannerController::CreateInternal() {
    if (BannerConfig::BannerShiftRange() != 0) {
        CreateShifted();
    } else {
        _instance.CreateBanner(activeAdUnitId(), BannerPosition::BottomCenter, Device::Get().version);
    }
    // Goes to every unit and not just the active one, since rotation may load any of them later.
    SetOnEveryUnit("adaptive_banner", Flag(BannerConfig::AdaptiveBanner()));
    if (!BannerConfig::AdaptiveBanner()) Log::Info(Tag::BNR, "Adaptive banner disabled");
}

// Works in density-independent units, so pixels are divided by the density. With a safe area 1080
// pixels wide at density 3, the room is 360 wide and a 320 banner starts at (360 - 320) / 2 = 20
// before the shift. An adaptive banner fills the width, so its x is the shift alone.
void MaxBannerController::CreateShifted() {
    MaxSdkUtils& utils = MaxSdkUtils::Get();
    const float density = utils.GetScreenDensity();
    const Vec2 room = Tools::NativeData::SafeArea().Size() / density;
    Vec2 size = utils.IsTablet() ? kLeaderboard : kStandardBanner;
    if (BannerConfig::AdaptiveBanner()) size = {room.x, utils.GetAdaptiveBannerHeight(room.x)};

    const int range = BannerConfig::BannerShiftRange();
    // The range is in pixels: a draw of 12 at density 3 moves the banner by 4 units to the right,
    // a draw of -12 by 4 to the left.
    const int shift = RoundToInt(static_cast<float>(Random::Shared().Range(-range, ToInt(range + 1.0))) / density);
    _instance.SetBannerWidth(activeAdUnitId(), RoundToInt(size.x));
    _instance.CreateBanner(activeAdUnitId(), (room.x - size.x) / 2 + static_cast<float>(shift), room.y - size.y,
                           Device::Get().version);
}

void MaxBannerController::SetManualFlowInternal(bool enabled) {
    // The exchange stores the new value and returns the old one, so repeating the current mode
    // sends nothing to the SDK.
    if (std::exchange(_manualFlow, enabled) == enabled) return;
    SetOnActiveUnit(kDisableRetriesKey, Flag(enabled));
    SetOnActiveUnit("disable_precache", Flag(enabled));
    _instance.SetBannerAutoRefresh(activeAdUnitId(), !enabled);
}

}  // namespace Kleb::Brenic::Monetization::Internal::Max
