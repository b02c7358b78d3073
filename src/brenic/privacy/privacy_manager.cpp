/*
 * Runs the consent flow and decides which screen comes next. Init notes the time, starts the
 * managers and listens for the first scene to unload, which leads to an automatic request unless
 * the game has made one. Every request goes through RunConsentFlow, which lets one run at a time,
 * waits a limited time for open questions and then takes the first-time or the revisiting path.
 * The shared FlowState tells these cases apart, and the first-time path ends by releasing the rest
 * of the start-up.
 */
#include "brenic/privacy/privacy_manager.h"

#include "brenic/core/config/brenic_data.h"
#include "brenic/core/config/resource_data.h"
#include "brenic/core/coroutine_manager.h"
#include "brenic/core/log.h"
#include "brenic/privacy/gdpr_manager.h"
#include "brenic/privacy/native_consent_manager.h"
#include "brenic/privacy/privacy_notice_manager.h"
#include "brenic/privacy/tcf_manager.h"
#include "brenic/startup/initializer.h"
#include "engine/core/static.h"
#include "engine/runtime/device.h"
#include "engine/scene/scenes.h"
#include "engine/storage/prefs.h"
#include "engine/time/time.h"

namespace Kleb::Brenic::Privacy {
namespace {

constexpr const char* kIdfaKey = "BRX.LastIDFA";
/// Seconds from Init after which the first request goes on, whatever is still open.
constexpr double kTimeToWait = 5;

struct FlowState {
    bool isFirstRequest = true;
    bool consentFlowRunning = false;
    double initTime = 0;
    SequenceHandle autoAskCoroutine;
};

FlowState& State() { return Static<FlowState>(); }

// Negative once the time is up: 2 seconds after Init 3 are left, after 7 it is -2. In the editor
// the limit is 0, so nothing is waited for.
double TimeLeft() {
    return (Device::Get().IsEditor() ? 0 : kTimeToWait) - (Time::RealtimeSinceStartup() - State().initTime);
}
bool IsAuthorized() { return NativeConsentManager::AuthorizationStatus() == AuthorizationStatus::Authorized; }

void OnSceneUnloaded(const SceneInfo& scene) {
    if (scene.buildIndex != 0) return;
    Scenes::Unloaded() -= &OnSceneUnloaded;
    if (TimeLeft() < 0 || !PrivacyManager::LoaderHoldRequired()) return PrivacyManager::AskConsent(false);
    // The game has the rest of the time to ask by itself, which stops this timer.
    State().autoAskCoroutine = CoroutineManager::InvokeAfterSecondsRealtime([] { PrivacyManager::AskConsent(false); },
                                                                            static_cast<float>(TimeLeft()));
}

Sequence AskForTheFirstTime() {
    if (IsAuthorized() && ResourceData::IsAdsAvailable()) {
        co_await TCFManager::AskConsentAsync(false);
        // The framework's own popup follows only on NotNeeded; a platform that failed or timed out
        // doesn't lead to it.
        if (TCFManager::Status() == TCFStatus::NotNeeded) co_await GdprManager::AskConsentAsync(false);
    } else if (IsAuthorized()) {
        co_await PrivacyNoticeManager::AskConsentAsync(false);
    }
    // Reached on every path, also when tracking is not authorized and no screen was shown.
    Initializer::PostPrivacyInitializeSystems();
}

Sequence Revisit() {
    const bool hasConsentScreens = IsAuthorized() && ResourceData::IsAdsAvailable();
    // The platform's screen takes precedence if both have been shown before.
    if (hasConsentScreens && TCFManager::HasBeenShownBefore()) {
        co_await TCFManager::AskConsentAsync(true);
    } else if (hasConsentScreens && GdprManager::HasBeenShownBefore()) {
        co_await GdprManager::AskConsentAsync(true);
    } else {
        PrivacyManager::OpenPrivacyPolicyURL();
    }
}

Sequence RunConsentFlow(bool isRevisiting) {
    // Sets the flag and reads its old value in one step, so a second request ends here without
    // touching the first.
    if (std::exchange(State().consentFlowRunning, true)) co_return;
    if (State().isFirstRequest) {
        // This request replaces the automatic one, which would otherwise come second and end in
        // the error below.
        Scenes::Unloaded() -= &OnSceneUnloaded;
        State().autoAskCoroutine.Stop();
    }
    if (TimeLeft() > 0) {
        co_await NextFrame();
        // Goes on as soon as it is settled which screen is needed, or when the time has run out.
        co_await WaitUntil([] { return !PrivacyManager::LoaderHoldRequired() || TimeLeft() <= 0; });
    }
    if (std::exchange(State().isFirstRequest, false)) {
        if (isRevisiting) {
            Log::Warning(Tag::PRIVACY,
                         "AskConsent called with isRevisiting = true, but it's actually the first request, first "
                         "request flow will be applied");
        }
        co_await AskForTheFirstTime();
    } else if (isRevisiting) {
        co_await Revisit();
    } else {
        Log::Error(Tag::PRIVACY, "AskConsent called with isRevisiting = false, but it's not the first request");
    }
    // Every path past the guard has to get here, or later requests would end at once.
    State().consentFlowRunning = false;
}

}  // namespace

void PrivacyManager::Init() {
    State().initTime = Time::RealtimeSinceStartup();
    Tools::GeoLocation::RequestCountryCodeAsync([](Tools::LocationData) {}, GdprManager::kLocationTimeout);
    // Comes before TCFManager::Init, which reads the authorization status to decide whether to
    // load.
    NativeConsentManager::Init();
    GdprManager::Init();
    TCFManager::Init();
    Scenes::Unloaded() += &OnSceneUnloaded;
}

SequenceHandle PrivacyManager::AskConsentAsync(bool isRevisiting) {
    return CoroutineManager::Invoke(RunConsentFlow(isRevisiting));
}

bool PrivacyManager::LoaderHoldRequired() {
    // After a refusal no consent screen is shown, so there is nothing to wait for.
    if (NativeConsentManager::AuthorizationStatus() == AuthorizationStatus::Denied) return false;
    return GdprManager::LoaderHoldRequired() || TCFManager::LoaderHoldRequired() ||
           NativeConsentManager::LoaderHoldRequired();
}

void PrivacyManager::OpenPrivacyPolicyURL() { Device::Get().openUrl(BrenicData::Instance().PrivacyPolicy); }
std::string PrivacyManager::GetIDFA() { return Prefs::GetString(kIdfaKey); }
void PrivacyManager::SetIDFA(const std::string& id) { Prefs::SetString(kIdfaKey, id); }

}  // namespace Kleb::Brenic::Privacy
