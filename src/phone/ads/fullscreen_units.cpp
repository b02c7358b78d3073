/*
 * Loads and shows the full-screen ads of one format, and raises their events in the order that the
 * settings ask for. Load leads to Fetch, which keeps the ad until Show takes it out of the cache.
 * From there either FailToDisplay reports an error, or the sample appears and Finish runs when it
 * closes. Interstitial and rewarded units keep separate caches but share one stage.
 */
#include "phone/ads/fullscreen_units.h"

#include "engine/core/settings.h"
#include "phone/ads/sample_ads.h"
#include "phone/kit/ui_thread.h"

namespace Phone {
namespace {

constexpr float kSlowRewardSeconds = 0.5f;
constexpr float kLateRewardSeconds = 2;

/// Only one ad fits on the screen, whatever its format.
struct Stage {
    // Nothing here resets it, so the next show relies on the reference being empty once the closed
    // ad's object is destroyed.
    Ref<SceneObject> ad;
};

}  // namespace

const MaxSdkCallbacks::Format& FullscreenUnits::Events() const {
    return _isRewarded ? MaxSdkCallbacks::Get().Rewarded : MaxSdkCallbacks::Get().Interstitial;
}

void FullscreenUnits::Load(const std::string& unit) {
    kMediation.Enter(Call("load"), {{"unit", unit}});
    // A load that hangs has been entered, but raises neither a loaded nor a failed event.
    if (!kMediation.Hangs(Call("load"))) StartSequence(this, Fetch(unit));
}

Sequence FullscreenUnits::Fetch(std::string unit) {
    co_await AuctionTime();
    // A unit that already holds an ad reports that same ad again, without a new auction.
    const auto fill =
        IsReady(unit) ? _fills.at(unit) : RunAuction(_isRewarded ? "rewarded" : "interstitial", unit, Call("load"));
    if (!fill) co_return Events().OnAdLoadFailedEvent(unit, LoadFailure());
    _fills[unit] = *fill;
    Events().OnAdLoadedEvent(unit, &fill->info);
}

void FullscreenUnits::Show(const std::string& unit, const std::string& placement) {
    try {
        kMediation.Enter(Call("show"), {{"unit", unit}, {"placement", placement}});
    } catch (const JavaException&) {
        // Some SDKs have taken the ad out of their cache by the time the display throws.
        if (Settings::Get("mediation.thrown_show") == "spends_ad") _fills.erase(unit);
        throw;
    }
    if (kMediation.Hangs(Call("show"))) return;
    // The ad leaves the cache before the checks below, so a show that is refused also spends it.
    const auto fill = IsReady(unit) ? std::optional(_fills.extract(unit).mapped()) : std::nullopt;
    if (!fill || Static<Stage>().ad || kMediation.Fails(Call("show"))) {
        StartSequence(this, FailToDisplay(unit, fill));
        return;
    }
    AdInfo ad = fill->info;
    ad.placement = placement;
    Static<Stage>().ad = ShowFullscreenSample({
        .creative = fill->creative,
        .isRewarded = _isRewarded,
        .onClick = [this, ad] { ClickSample(Events(), ad); },
        .onClosed = [this, ad](bool wasWatched) { StartSequence(this, Finish(ad, wasWatched)); },
    });
    // Deferred, so that the application does not get these events from inside its own call to
    // Show.
    RunLater(0, [this, ad] {
        Events().OnAdDisplayedEvent(ad.adUnitIdentifier, &ad);
        Events().OnAdRevenuePaidEvent(ad.adUnitIdentifier, &ad);
    });
}

// Takes the fill by value because the cache no longer holds it. Without a fill the event carries
// no ad.
Sequence FullscreenUnits::FailToDisplay(std::string unit, std::optional<SampleFill> fill) {
    co_await NextFrame();
    Events().OnAdDisplayFailedEvent(unit, {"The ad could not be displayed", ""}, fill ? &fill->info : nullptr);
}

Sequence FullscreenUnits::Finish(AdInfo ad, bool wasWatched) {
    // As on a phone, the application is running again before it hears how the ad ended.
    co_await NextFrame();
    co_await NextFrame();
    // An interstitial or an ad left early is only hidden. Otherwise before_close rewards and then
    // hides, without_close rewards and never hides, after_close hides and rewards 0.5 seconds
    // later, and late does so after 2 seconds.
    const std::string order = _isRewarded && wasWatched ? Settings::Get("mediation.reward") : "never";
    if (order == "before_close" || order == "without_close") Events().OnAdReceivedRewardEvent(ad.adUnitIdentifier, &ad);
    if (order != "without_close") Events().OnAdHiddenEvent(ad.adUnitIdentifier, &ad);
    if (order != "after_close" && order != "late") co_return;
    co_await WaitForSecondsRealtime(order == "late" ? kLateRewardSeconds : kSlowRewardSeconds);
    Events().OnAdReceivedRewardEvent(ad.adUnitIdentifier, &ad);
}

}  // namespace Phone
