/*
 * Loads, refreshes and draws a single banner. Fetch stores the outcome of an auction, and Redraw
 * brings the view into line with what is stored and whether the banner is shown. Showing and
 * loading are independent, so they may come in either order, and the view appears once both have
 * happened.
 */
#include "phone/ads/banner_unit.h"

#include "engine/runtime/device.h"
#include "phone/ads/sample_ads.h"

namespace Phone {
namespace {

const Vec2 kPhoneBanner{320, 50};
const Vec2 kTabletBanner{728, 90};

const MaxSdkCallbacks::Format& Events() { return MaxSdkCallbacks::Get().Banner; }

}  // namespace

void BannerUnit::Create(std::optional<Vec2> topLeft) {
    // Stops an earlier refresh loop, which would otherwise run beside the new one. It also leaves
    // the banner hidden until SetShown(true).
    Destroy();
    _topLeft = topLeft;
    Load();
    StartSequence(this, Refresh());
}

void BannerUnit::Destroy() {
    StopSequences(this);
    _fill.reset();
    SetShown(false);
}

void BannerUnit::SetShown(bool shown) {
    if (std::exchange(_isShown, shown) != shown) Redraw();
}

Sequence BannerUnit::Fetch() {
    if (kMediation.Hangs("loadBanner")) co_return;
    co_await AuctionTime();
    auto fill = RunAuction("banner", _id, "loadBanner");
    if (!fill) co_return Events().OnAdLoadFailedEvent(_id, LoadFailure());
    fill->info.placement = placement;
    _fill = fill;
    // Cleared before Redraw, which reports the revenue of a visible banner at once.
    _isPaid = false;
    Redraw();
    Events().OnAdLoadedEvent(_id, &fill->info);
}

Sequence BannerUnit::Refresh() {
    for (;;) {
        co_await WaitForSecondsRealtime(static_cast<float>(refreshSeconds));
        // A hidden banner keeps the ad it has, but one without an ad goes on trying.
        if (refreshesItself && (_isShown || !_fill)) co_await Fetch();
    }
}

Rect BannerUnit::Place() const {
    MaxSdkUtils& utils = MaxSdkUtils::Get();
    const float density = utils.GetScreenDensity();
    const Rect safe = Screen::Get().SafeArea();
    Vec2 size = utils.IsTablet() ? kTabletBanner : kPhoneBanner;
    // With a safe area 1080 pixels wide and a density of 3, an adaptive phone banner is 360 units
    // wide and 54 high, so 1080 by 162 pixels.
    size.x = width.value_or(isAdaptive ? safe.Width() / density : size.x);
    if (isAdaptive) size.y = utils.GetAdaptiveBannerHeight(size.x);
    size *= density;

    Vec2 corner{safe.min.x + (safe.Width() - size.x) / 2, safe.min.y};
    // The position counts downwards from the top and the screen's y upwards, hence the subtraction
    // of both offset and height.
    if (_topLeft) corner = {safe.min.x + _topLeft->x * density, safe.max.y - _topLeft->y * density - size.y};
    return {corner, corner + size};
}

void BannerUnit::Redraw() {
    if (_view) std::exchange(_view, nullptr)->Destroy();
    if (!_isShown || !_fill) return;
    const AdInfo ad = _fill->info;
    _view = ShowSampleBanner(_fill->creative, Place(), [ad] { ClickSample(Events(), ad); });
    // Revenue is reported once per fill, so hiding and showing the same ad does not pay twice.
    if (!std::exchange(_isPaid, true)) Events().OnAdRevenuePaidEvent(_id, &ad);
}

}  // namespace Phone
