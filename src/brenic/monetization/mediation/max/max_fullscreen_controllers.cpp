/*
 * Runs the load and show cycle of interstitial and rewarded ads in one template, to which two
 * subclasses give a table of SDK events and bridge methods. A request loads the unit whose turn it
 * is, the loaded event records that unit, and showing picks a unit that reports an ad ready.
 * Display events are subscribed by the subclasses, because their callbacks in the base logic
 * differ. A coroutine started in the constructor asks for a pre-bid on the side.
 */
#include "brenic/monetization/mediation/max/max_fullscreen_controllers.h"

#include <algorithm>

#include "brenic/core/config/brenic_data.h"
#include "engine/runtime/device.h"

namespace Kleb::Brenic::Monetization::Internal::Max {
namespace {

using Bridge = BaseMaxInterpreter;

// At most 0 + 1 + 3 + 7 + 15 = 26 seconds of waiting.
constexpr int kInterstitialPreBidWaits = 5;
// The waits nearly double each time, so ten of them add up to 1013 seconds, about 17 minutes,
// against 26 seconds for five.
constexpr int kRewardedPreBidWaits = 10;

// Pairs the ad units with the setters of the same format, so that the shared controller can set
// parameters without knowing which format it serves. The list needs at least one unit, as the base
// constructor reads the first.
AdUnits InterstitialUnits() {
    const bool isMultiUnit = MaxAdManager::multipleAdUnitConfig().interstitialActive;
    return {isMultiUnit,
            isMultiUnit ? BrenicData::GetApplovinInterstitialAlternativeAdUnits()
                        : std::vector{BrenicData::GetApplovinInterstitialAdUnit()},
            &Bridge::SetInterstitialExtraParameter, &Bridge::SetInterstitialLocalExtraParameter};
}

AdUnits RewardedUnits() {
    const bool isMultiUnit = MaxAdManager::multipleAdUnitConfig().rewardedActive;
    return {isMultiUnit,
            isMultiUnit ? BrenicData::GetApplovinRewardedAlternativeAdUnits()
                        : std::vector{BrenicData::GetApplovinRewardedAdUnit()},
            &Bridge::SetRewardedAdExtraParameter, &Bridge::SetRewardedAdLocalExtraParameter};
}

// An event without details gives 0, since DetailsOf then supplies an ad with no revenue.
float EcpmOf(const AdInfo* ad) { return static_cast<float>(DetailsOf(ad).revenue * kImpressionsPerEcpm); }

std::string DescribeDisplayFailure(Text unit, const AdErrorInfo& error, const AdInfo* ad) {
    return Format("{} {} {} {}", unit, DetailsOf(ad).networkName, error.message, error.adLoadFailureInfo);
}

}  // namespace

template <class Base>
MaxFullscreenController<Base>::MaxFullscreenController(Bridge& instance, BaseAmazonInterpreter& amazonInstance,
                                                       AdUnits units, SdkFormat format)
    : MaxController<Base>(instance, amazonInstance, std::move(units)), _format(std::move(format)) {
    // Reads the member, because the parameter has been moved from by now. An empty slot means no
    // pre-bid for this format, and the coroutine is not started.
    if (!_format.preBidSlot.empty()) CoroutineManager::Invoke(RequestPreBid());
}

template <class Base>
Sequence MaxFullscreenController<Base>::RequestPreBid() {
    co_await this->WaitForPreBid(_format.preBidWaits);
    // The request names the last unit of the list, whichever unit is being loaded at the time.
    this->_amazonInstance.RequestVideoAd(this->amazonAdUnitId(), _format.preBidSlot, this->PassOnPreBid());
}

template <class Base>
void MaxFullscreenController<Base>::SetRequestEventsInternal() {
    _requestEvents.Add(_format.events.OnAdLoadedEvent, [this](Text unit, const AdInfo* info) {
        const AdInfo ad = DetailsOf(info);
        // Must come before OnLoaded: if the logic shows the ad from within that call, ReadyUnit
        // asks about this unit first.
        this->_loadedAdUnitId = unit;
        this->OnLoaded(unit, ad.networkName, ad.revenue, ad.latencyMillis, unit);
    });
    // Leaves _loadedAdUnitId alone, so an ad that another unit loaded earlier stays the first
    // choice for showing.
    _requestEvents.Add(_format.events.OnAdLoadFailedEvent, [this](Text unit, const AdErrorInfo& error) {
        this->OnFailedToLoad(Format("{} {} {}", unit, error.message, error.adLoadFailureInfo));
    });
}

// Asks the SDK afresh on each call and keeps no result. With units A, B and C, of which B loaded
// last, it returns B while B is ready. Once B is not, and A and C both are, it returns A, the
// first in list order.
template <class Base>
std::optional<std::string> MaxFullscreenController<Base>::ReadyUnit() const {
    const auto isReady = [this](Text unit) { return (this->_instance.*_format.isReady)(unit); };
    if (isReady(this->_loadedAdUnitId)) return this->_loadedAdUnitId;
    const auto found = std::ranges::find_if(this->_units.ids, isReady);
    return found == this->_units.ids.end() ? std::nullopt : std::optional(*found);
}

// If no unit is ready, the unit that loaded last is passed on, so the bridge still gets a real
// unit name. The app's version serves as the placement.
template <class Base>
void MaxFullscreenController<Base>::ShowInternal() {
    (this->_instance.*_format.show)(ReadyUnit().value_or(this->_loadedAdUnitId), Device::Get().version, "");
}

// The template's bodies exist only in this file, so other files link against these two
// instantiations. Another base class would need its own line here and a matching extern line in
// the header.
template class MaxFullscreenController<BaseInterstitialController>;
template class MaxFullscreenController<BaseRewardedController>;

// The braces fill SdkFormat by position, so their order must follow its fields. The two methods
// that take only a unit differ in return type, which stops them from being swapped unnoticed.
MaxInterstitialController::MaxInterstitialController(Bridge& instance, BaseAmazonInterpreter& amazonInstance)
    : MaxFullscreenController(
          instance, amazonInstance, InterstitialUnits(),
          {MaxSdkCallbacks::Get().Interstitial, &Bridge::IsInterstitialReady, &Bridge::LoadInterstitial,
           &Bridge::ShowInterstitial, BrenicData::GetAmazonMaxVideoInterstitialSlotUUID(), kInterstitialPreBidWaits}) {}

void MaxInterstitialController::OnInitialized() {
    MaxFullscreenController::OnInitialized();
    // The setting is global to the SDK and names one unit, so it is sent only without rotation.
    // _loadedAdUnitId then holds that single unit from construction on.
    if (!_units.isMultiUnit && _interConfig.disableB2B)
        _instance.SetExtraParameter(kDisableBackToBackKey, _loadedAdUnitId);
}

void MaxInterstitialController::SetEventsInternal() {
    MaxSdkCallbacks::Format& sdk = _format.events;
    // One SDK event feeds two reports, first that the ad is shown and then its impression with the
    // earnings.
    _events.Add(sdk.OnAdDisplayedEvent, [this](Text unit, const AdInfo* ad) {
        OnInterstitialShown(unit, DetailsOf(ad).networkName);
        OnInterstitialImpressionTracked(EcpmOf(ad));
    });
    _events.Add(sdk.OnAdClickedEvent, [this](Text, const AdInfo* info) {
        const AdInfo ad = DetailsOf(info);
        OnInterstitialClicked(ad.networkName, ad.networkPlacement, ad.creativeIdentifier, ad.revenue);
    });
    _events.Add(sdk.OnAdHiddenEvent,
                [this](Text, const AdInfo* ad) { OnInterstitialDismissed(DetailsOf(ad).networkName); });
    // A display failure is reported apart from a load failure, which SetRequestEventsInternal
    // handles.
    _events.Add(sdk.OnAdDisplayFailedEvent, [this](Text unit, const AdErrorInfo& error, const AdInfo* ad) {
        OnInterstitialFailedToPlay(unit, DescribeDisplayFailure(unit, error, ad));
    });
}

MaxRewardedController::MaxRewardedController(Bridge& instance, BaseAmazonInterpreter& amazonInstance)
    : MaxFullscreenController(
          instance, amazonInstance, RewardedUnits(),
          {MaxSdkCallbacks::Get().Rewarded, &Bridge::IsRewardedAdReady, &Bridge::LoadRewardedAd,
           &Bridge::ShowRewardedAd, BrenicData::GetAmazonMaxRewardedSlotUUID(), kRewardedPreBidWaits}) {}

// Follows the interstitial's handlers, with one event more for the reward. Closing the ad reports
// no reward by itself; that comes solely from OnAdReceivedRewardEvent.
void MaxRewardedController::SetEventsInternal() {
    MaxSdkCallbacks::Format& sdk = _format.events;
    _events.Add(sdk.OnAdDisplayedEvent, [this](Text unit, const AdInfo* ad) {
        OnRewardedVideoShown(unit, DetailsOf(ad).networkName, "no info");
        OnRewardedVideoImpressionTracked(EcpmOf(ad));
    });
    _events.Add(sdk.OnAdClickedEvent, [this](Text, const AdInfo* info) {
        const AdInfo ad = DetailsOf(info);
        OnRewardedVideoClicked(ad.networkName, ad.networkPlacement, ad.creativeIdentifier, ad.revenue);
    });
    _events.Add(sdk.OnAdReceivedRewardEvent, [this](Text, const AdInfo*) { OnRewardedVideoReceivedReward(); });
    _events.Add(sdk.OnAdHiddenEvent,
                [this](Text, const AdInfo* ad) { OnRewardedVideoClosed(DetailsOf(ad).networkName); });
    _events.Add(sdk.OnAdDisplayFailedEvent, [this](Text unit, const AdErrorInfo& error, const AdInfo* ad) {
        OnRewardedVideoFailedToPlay(unit, DescribeDisplayFailure(unit, error, ad));
    });
}

}  // namespace Kleb::Brenic::Monetization::Internal::Max
