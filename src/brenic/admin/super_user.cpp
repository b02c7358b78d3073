/*
 * Switches a device in and out of admin mode and keeps what an admin has forced. Init takes the
 * code from the remote config; an active device gets the admin tools at once, while another waits
 * for the gesture that leads to Activate. On a device active at Init, a fetch that brings another
 * code can log the admin out. The code, the gesture coroutine, the listeners and the ad counts
 * share one static state, whereas the digest, the bar and the overrides are in Prefs and outlast
 * the run.
 */
#include "brenic/admin/super_user.h"

#include "brenic/admin/admin_gesture.h"
#include "brenic/admin/debug_console.h"
#include "brenic/admin/panels/remote_config_panel.h"
#include "brenic/admin/screenshots/screen_shot_button.h"
#include "brenic/core/config/ui_elements.h"
#include "brenic/core/coroutine_manager.h"
#include "brenic/core/log.h"
#include "brenic/data/analytics/analytics.h"
#include "brenic/data/remote_config/rc.h"
#include "brenic/monetization/ads.h"
#include "brenic/startup/initializer.h"
#include "engine/runtime/device.h"
#include "engine/storage/digest.h"
#include "engine/storage/prefs.h"

namespace Kleb::Brenic::Admin {
namespace {

using Core::UIElements;
using Core::Internal::CoroutineManager;
using GameData::RemoteConfigManager;

constexpr std::string_view kAdminKey = "BRX.Admin";
constexpr std::string_view kErasedKey = "BRX.FullyErasedAdmin";
constexpr std::string_view kForcedMediationKey = "Brenic.Admin.ForceMediation";
constexpr std::string_view kForcedAdsKey = "Brenic.Admin.ForcedAds";
constexpr std::string_view kRemoteConfigKey = "Brenic.Admin.RemoteConfig";
/// Stands for the digest of a device that was never activated; no code has it.
constexpr std::string_view kNoDigest = "qavmix";
/// As the remote code, it logs every admin out for good.
constexpr std::string_view kLockingCode = "brumvale";
constexpr int kForcedOn = 9999;

struct SuperUserState {
    std::string _targetCode;
    Vec2 _screenSize = Screen::Get().Size();
    SequenceHandle _adminPatternCoroutine;
    Event<> _onAdminActivated;
    AdStats bannerStats;
    AdStats rewardedStats;
    DetailedAdStats interStats;
};

SuperUserState& State() { return Static<SuperUserState>(); }

std::string RemoteCode() { return GameData::RC::BRX_admin_key.GetStringValue().value_or(""); }

// Compares digests, so the plain code need not be on the device. It goes by `_targetCode` as it is
// now: once that changes, a digest stored for the old code no longer matches.
bool HoldsTargetCode() {
    const std::string stored = Prefs::GetString(kAdminKey, kNoDigest);
    return stored != kNoDigest && stored == Sha256(State()._targetCode);
}

// Takes the code by value, because the coroutine waits long after its caller has returned and
// needs a copy of its own.
Sequence ActivateOnGesture(std::string code) {
    co_await WaitForGesture(std::move(code), State()._screenSize);
    SuperUser::Activate();
}

}  // namespace

void SuperUser::Init() {
    State()._targetCode = RemoteCode();
    State()._screenSize = Screen::Get().Size();
    if (IsActive()) {
        RemoteConfigManager::AddFetchListener(Action(&RecheckAdminCode));
        ConfigureAdminComponents();
    } else {
        ListenForTaps();
        RemoteConfigManager::AddFetchListener(Action(&ListenForTaps));
    }
}

bool SuperUser::IsActive() { return HoldsTargetCode() || Device::Get().IsEditor() || Initializer::IsDebug(); }

// Runs both at the start of an active device and on activation, so "admin_activated" is logged for
// each such start too.
void SuperUser::ConfigureAdminComponents() {
    RemoteConfigPanel::ParseCustomRemoteConfigParams();
    Core::Log::SetLogRate(Core::LogLevel::Info);
    UIElements::AdminPanelButton()->SetActive(true);
    UIElements::HeaderArea()->SetActive(true);
    UIElements::ScreenShotButton()->SetActive(Prefs::GetInt(ScreenShotButton::kShownKey) == 1);
    DebugConsole::Init();
    GameData::Analytics::LogEvent("admin_activated");
}

// The digest is stored before the listeners are called, so that IsActive is already true for them.
// A device that was active at Init does not call them.
void SuperUser::Activate() {
    if (IsActive() || Prefs::GetString(kErasedKey) == "true") return;
    Prefs::SetString(kAdminKey, Sha256(State()._targetCode));
    ConfigureAdminComponents();
    State()._onAdminActivated();
}

void SuperUser::Deactivate() {
    CloseAdminPanel();
    UIElements::AdminPanelButton()->SetActive(false);
    UIElements::HeaderArea()->SetActive(false);
    Prefs::DeleteKey(kAdminKey);
    Prefs::SetString(kErasedKey, "true");
    SetForcedMediation("");
    SetModifiedRemoteConfigString("");
    Core::Log::SetLogRate(Core::LogLevel::Suppress);
}

void SuperUser::RecheckAdminCode() {
    const std::string code = RemoteCode();
    if (code == State()._targetCode) return;
    // Asks for the digest and not for IsActive, so an editor or debug build without a stored
    // digest is not logged out here. It must come before `_targetCode` is replaced, since the
    // digest belongs to the old code.
    if (HoldsTargetCode()) {
        Deactivate();
        // Deactivate has just barred the device. After a change from "a" to "b" the bar is lifted,
        // and drawing "b" activates it again; after a change to the locking code the bar stays.
        if (code != kLockingCode) Prefs::DeleteKey(kErasedKey);
    }
    State()._targetCode = code;
    ListenForTaps();
}

void SuperUser::ListenForTaps() {
    SuperUserState& state = State();
    // Stopping comes before the check below, so that an empty or locking code also ends the wait
    // for an earlier one, and two waits never run side by side.
    CoroutineManager::Stop(state._adminPatternCoroutine);
    if (state._targetCode.empty() || state._targetCode == kLockingCode) return;
    state._adminPatternCoroutine = CoroutineManager::Invoke(ActivateOnGesture(state._targetCode));
}

void SuperUser::AddAdminActivatedListener(Action callback) { State()._onAdminActivated += std::move(callback); }
void SuperUser::RemoveAdminActivatedListener(const Action& callback) { State()._onAdminActivated -= callback; }
void SuperUser::CloseAdminPanel() { UIElements::AdminPanel()->SetActive(false); }

std::string SuperUser::GetModifiedRemoteConfigString() { return Prefs::GetString(kRemoteConfigKey); }
void SuperUser::SetModifiedRemoteConfigString(const std::string& value) { Prefs::SetString(kRemoteConfigKey, value); }

bool SuperUser::HasForcedMediation() { return !Prefs::GetString(kForcedMediationKey).empty(); }

std::string SuperUser::GetForcedMediation() {
    const std::string value = Prefs::GetString(kForcedMediationKey);
    Console::Log(value);
    return value;
}

void SuperUser::SetForcedMediation(const std::string& value) {
    Console::Log(value);
    // "" deletes the key instead of storing an empty text; HasForcedMediation counts both as none.
    value.empty() ? Prefs::DeleteKey(kForcedMediationKey) : Prefs::SetString(kForcedMediationKey, value);
}

// The presence of the key is a state of its own. ForceAds(false) stores 0, so this gives true
// while GetForcedAds gives false; after RevokeForcedAdsStatus the key is gone and nothing is
// forced. Ask this first, as GetForcedAds alone can't tell the last two apart.
bool SuperUser::HasForcedAdsStatus() { return Prefs::HasKey(kForcedAdsKey); }
bool SuperUser::GetForcedAds() { return Prefs::GetInt(kForcedAdsKey) == kForcedOn; }

void SuperUser::ForceAds(bool force) {
    Prefs::SetInt(kForcedAdsKey, force ? kForcedOn : 0);
    Monetization::Ads::ReloadAdComponents();
}

void SuperUser::RevokeForcedAdsStatus() {
    Prefs::DeleteKey(kForcedAdsKey);
    Monetization::Ads::ReloadAdComponents();
}

// These hand out references into the shared state, so what a caller adds is counted there.
AdStats& SuperUser::BannerStats() { return State().bannerStats; }
AdStats& SuperUser::RewardedStats() { return State().rewardedStats; }
DetailedAdStats& SuperUser::InterStats() { return State().interStats; }

}  // namespace Kleb::Brenic::Admin
