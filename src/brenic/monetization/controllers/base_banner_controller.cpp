/*
 * Runs the banner from request to display under a set of blockers, each of which is a reason to
 * keep it destroyed or hidden. Create, Destroy, Show and Hide change that set, and the matching
 * Execute operation then updates the bottom area and calls the mediation module if the remaining
 * blockers allow it. Module events come back through the OnBanner operations, which show a loaded
 * ad and schedule the next load, or retry after a failure. The manual destroy and hide flags are
 * shared with BannerPlaceholder, so they survive while the placeholder serves.
 */
#include "brenic/monetization/controllers/base_banner_controller.h"

#include "brenic/admin/super_user.h"
#include "brenic/core/coroutine_manager.h"
#include "brenic/core/log.h"
#include "brenic/core/tracking/app_pause_tracker.h"
#include "brenic/core/tracking/connection_listener.h"
#include "brenic/core/tracking/orientation_manager.h"
#include "brenic/data/analytics/analytics.h"
#include "brenic/data/remote_config/remote_config_manager.h"
#include "brenic/data/trackers/revenue_tracker.h"
#include "brenic/monetization/ad_placeholders.h"
#include "brenic/tools/device/native_data.h"

namespace Kleb::Brenic::Monetization::Internal {
namespace {

using Admin::SuperUser;
using GameData::Analytics;

const Vec2 kPhoneBannerSize{320, 48};
const Vec2 kTabletBannerSize{728, 90};

int Bits(BannerBlocker blockers) { return static_cast<int>(blockers); }
// A subset test on bits: 0101 is among 0111, but 1001 is not, because 1000 is left over.
bool AreAllAmong(BannerBlocker blockers, BannerBlocker set) { return (Bits(blockers) & ~Bits(set)) == 0; }

}  // namespace

void BaseBannerController::Note(std::string_view message) { Log::InfoSilent(Tag::BNR, message); }
Vec2 BaseBannerController::GetSize() { return Tools::NativeData::IsTablet() ? kTabletBannerSize : kPhoneBannerSize; }
double BaseBannerController::LoadedAdEcpm() const { return IsDestroyed() ? 0 : _loadedAdRevenue * kImpressionsPerEcpm; }

void BaseBannerController::Initialize() {
    ConnectionListener::AddPersistentListener({this, &BaseBannerController::OnConnectionChanged});
    OrientationManager::AddPersistentListener({this, &BaseBannerController::OnOrientationChanged});
    AppPauseTracker::AddPauseReasonChangedListener({this, &BaseBannerController::OnPauseReasonChanged});
    // The listeners report only changes, so the present connection and orientation are applied by
    // hand. This comes before the base call, which may activate the controller and request a
    // banner at once.
    OnConnectionChanged(ConnectionListener::Reachable());
    OnOrientationChanged(OrientationManager::CurrentOrientation(), OrientationManager::ScreenSize());
    BaseAdController::Initialize();
}

void BaseBannerController::OnInitialized() {
    // Set before the base call, which may already create the banner, and again after each fetch of
    // the remote configuration.
    SetRefreshRate();
    GameData::RemoteConfigManager::AddFetchListener(Action(this, [this] { SetRefreshRate(); }));
    BaseAdController::OnInitialized();
}

void BaseBannerController::SetRefreshRate() {
    _refreshRate = BannerConfig::BannerTimer();
    if (_refreshRate > 0) SetRefreshRateInternal(_refreshRate);
}

Delegate<bool> BaseBannerController::ManualFlowSetter() {
    return [this](bool enabled) { SetManualFlowInternal(enabled); };
}

void BaseBannerController::OnActivated() {
    SetEventsInternal();
    // Takes over what the game asked for while the placeholder served. Deactivate is lifted last,
    // so that a banner which the game wants destroyed is not requested first.
    SetManualDestroy(BannerPlaceholder::ManualDestroy());
    SetManualHide(BannerPlaceholder::ManualHide());
    Create(BannerBlocker::Deactivate);
}

void BaseBannerController::OnDeactivated() {
    BannerPlaceholder::ManualDestroy() = Has(BannerBlocker::ManualDestroy);
    BannerPlaceholder::ManualHide() = Has(BannerBlocker::ManualHide);
    Destroy(BannerBlocker::Deactivate);
    UnsetEventsInternal();
}

void BaseBannerController::OnOrientationChanged(ScreenOrientation orientation, Vec2) {
    SetDestroyedBy(BannerBlocker::Orientation, orientation != ScreenOrientation::Portrait);
}

void BaseBannerController::SetManualDestroy(bool destroy) {
    BannerPlaceholder::ManualDestroy() = destroy;
    SetDestroyedBy(BannerBlocker::ManualDestroy, destroy);
}

void BaseBannerController::SetManualHide(bool hide) {
    BannerPlaceholder::ManualHide() = hide;
    hide ? Hide(BannerBlocker::ManualHide) : Show(BannerBlocker::ManualHide);
}

void BaseBannerController::Create(BannerBlocker removedBlocker) {
    // Blockers of the wrong kind are refused before the set is touched. ExecuteCreate may run
    // while other blockers remain; it then only updates the area and logs them.
    if (AreAllAmong(removedBlocker, BannerBlocker::Destroy) && RemoveBlockers(removedBlocker)) ExecuteCreate();
}

void BaseBannerController::Destroy(BannerBlocker addedBlocker) {
    if (AreAllAmong(addedBlocker, BannerBlocker::Destroy) && AddBlockers(addedBlocker)) ExecuteDestroy();
}

void BaseBannerController::Show(BannerBlocker removedBlocker) {
    if (AreAllAmong(removedBlocker, BannerBlocker::Hide) && RemoveBlockers(removedBlocker)) ExecuteShow();
}

void BaseBannerController::Hide(BannerBlocker addedBlocker) {
    if (AreAllAmong(addedBlocker, BannerBlocker::Hide) && AddBlockers(addedBlocker)) ExecuteHide();
}

// True if at least one of the blockers is new. With 0101 set, adding 0110 gives 0111 and true;
// adding 0100 changes nothing and gives false.
bool BaseBannerController::AddBlockers(BannerBlocker blockers) {
    const BannerBlocker before = std::exchange(_blockerStatus, BannerBlocker(Bits(_blockerStatus) | Bits(blockers)));
    return !AreAllAmong(blockers, before);
}

// True only if all the given blockers were set. With 0101 set, removing 0100 leaves 0001 and gives
// true; removing it again gives false.
bool BaseBannerController::RemoveBlockers(BannerBlocker blockers) {
    const BannerBlocker before = std::exchange(_blockerStatus, BannerBlocker(Bits(_blockerStatus) & ~Bits(blockers)));
    return AreAllAmong(blockers, before);
}

bool BaseBannerController::Has(BannerBlocker anyOf) const { return (Bits(_blockerStatus) & Bits(anyOf)) != 0; }

std::string BaseBannerController::BlockerNames() const {
    std::vector<BannerBlocker> blockers = EnumValues<BannerBlocker>();
    std::erase_if(blockers, [this](BannerBlocker blocker) { return !Has(blocker); });
    return JoinAsText(blockers, ", ");
}

// Each Execute operation begins with this, so the layout follows the blockers even when the module
// is not called. NoSafeArea takes the whole strip away. NoBannerArea keeps the strip, but folds
// the background and switches the native blocker off.
void BaseBannerController::SetBannerArea() {
    if (Has(BannerBlocker::NoSafeArea)) return _bottomArea.Deactivate();
    _bottomArea.Activate(GetSize());
    const bool isSeen = !Has(BannerBlocker::NoBannerArea);
    const Vec2 size = isSeen ? GetSize() : Vec2(0);
    _bottomArea.SetBannerArea(isSeen, size.x, size.y);
}

void BaseBannerController::ExecuteCreate() {
    SetBannerArea();
    if (IsDestroyed()) return Note("Couldn't invoke create. Reason: " + BlockerNames());
    // Set before the call, so that a result which the module reports during the call is not
    // overwritten afterwards.
    _isRequesting = true;
    _isLoaded = false;
    if (const auto error = CallSdk([this] { CreateInternal(); })) {
        _isRequesting = false;
        return Note("Couldn't invoke create. Reason: " + *error);
    }
    LogRequestEvent();
    Note("Invoked create");
}

void BaseBannerController::ExecuteDestroy() {
    SetBannerArea();
    if (!IsDestroyed()) return Note("Couldn't invoke destroy. Reason: " + BlockerNames());
    _isOnScreen = _isLoaded = false;
    // A load still waiting for its time would otherwise run for a destroyed banner.
    _loadCoroutine.Stop();
    if (const auto error = CallSdk([this] { DestroyInternal(); })) {
        return Note("Couldn't invoke destroy. Reason: " + *error);
    }
    Note("Invoked destroy banner");
}

void BaseBannerController::ExecuteShow() {
    SetBannerArea();
    if (IsHidden()) return Note("Couldn't invoke show. Reason: " + BlockerNames());
    // Takes up a load that was put off while the banner was hidden. It comes before the check for
    // a loaded ad, since without one this load may be what brings it; the exchange keeps it from
    // being scheduled twice.
    if (const auto postponed = std::exchange(_preloadHideTimer, {})) Load(*postponed, false);
    if (!_isLoaded) return Note("Couldn't invoke show. Reason: loaded(false)");
    if (const auto error = CallSdk([this] { ShowInternal(); })) return Note("Couldn't invoke show. Reason: " + *error);
    _isOnScreen = true;
    Note("Invoked show");
}

void BaseBannerController::ExecuteHide() {
    SetBannerArea();
    if (!IsHidden()) return Note("Couldn't invoke hide. Reason: " + BlockerNames());
    if (const auto error = CallSdk([this] { HideInternal(); })) return Note("Couldn't invoke hide. Reason: " + *error);
    Note("Invoked hide");
}

// Does nothing when the module refreshes by itself. While the banner is hidden, an unforced load
// is only remembered, and ExecuteShow schedules it with the same delay. A forced one is scheduled
// regardless.
void BaseBannerController::Load(float seconds, bool forced) {
    if (AutoRefresh()) return;
    if (IsHidden() && !forced) {
        _preloadHideTimer = seconds;
        return;
    }
    Note(Format("Invoking load in {} seconds", seconds));
    // At most one load is pending; a new one replaces it.
    _loadCoroutine.Stop();
    _loadCoroutine = CoroutineManager::InvokeAfterSecondsRealtime({this, &BaseBannerController::ExecuteLoad}, seconds);
}

void BaseBannerController::ExecuteLoad() {
    // One request at a time: `_isRequesting` stays set until the module reports a loaded or failed
    // ad.
    if (_isRequesting || IsDestroyed()) {
        return Note(Format("Couldn't invoke load. Reason: requesting({}) destroyed({})", _isRequesting, IsDestroyed()));
    }
    _isRequesting = true;
    _isLoaded = false;
    // A call that throws takes the same path as a failure reported by the module, and so is
    // counted and tried again.
    if (const auto error = CallSdk([this] { LoadInternal(); })) return OnBannerFailedToLoad(*error);
    LogRequestEvent();
    Note("Invoked load");
}

// Runs for every ad the module delivers, also while the banner is hidden. ExecuteShow then stops
// at the blockers, and the load below is put off until the banner is shown.
void BaseBannerController::OnBannerShown(Text adID, Text networkName, double revenue, Text message) {
    _flowController->OnAdLoaded(adID, networkName, revenue);
    _flowController->OnAdShown(adID);
    _isRequesting = false;
    // Has to be set before ExecuteShow, which shows nothing without a loaded ad.
    _isLoaded = true;
    requestCount = 0;
    _loadedAdRevenue = static_cast<float>(revenue);
    ++SuperUser::BannerStats().ImpressionCount;
    Note("Loaded: " + message);
    ExecuteShow();
    Load(static_cast<float>(_refreshRate), false);
}

void BaseBannerController::OnBannerImpressionTracked(float ecpm, std::int64_t latencyMillis) {
    Analytics::LogBannerImpressionEvent(ecpm, latencyMillis);
    GameData::RevenueTracker::AddAdRevenue(ecpm, AdType::Banner);
}

void BaseBannerController::OnBannerFailedToLoad(Text message) {
    _isRequesting = false;
    // Counted before the retry interval is read. With the default back-off the first failure waits
    // 2 + 5 = 7 seconds and the second 4 + 5 = 9.
    _flowController->OnAdFailedToLoad(++requestCount);
    ++SuperUser::BannerStats().NoFillCount;
    Note("Failed to load: " + message);
    // Forced, so that a hidden banner also goes on trying and has an ad ready when it is shown.
    Load(GetRetryIntervalInternal(), true);
}

void BaseBannerController::OnBannerClicked(Text networkName, Text placementName, Text creativeId, double revenue) {
    Note("Clicked on ad");
    Analytics::LogBannerClickEvent(networkName, placementName, creativeId, revenue);
    if (!BannerConfig::BannerRefreshOnClick()) return;
    // The module is put into manual flow for this one load, and goes back afterwards if it
    // refreshes by itself. If a request is already running, ExecuteLoad declines and the click
    // adds no second one.
    SetManualFlowInternal(true);
    ExecuteLoad();
    if (AutoRefresh()) SetManualFlowInternal(false);
    Log::Info(Tag::BNR, "Refreshed on click");
}

}  // namespace Kleb::Brenic::Monetization::Internal
