/*
 * Brings the user through the system's tracking prompt and passes the resulting status on. Init
 * adds its listeners, then shows the prompt, behind an introductory popup if the developer data
 * asks for one. The answer goes to InvokeAuthorizationStatusChanged, which logs it and raises the
 * shared event; the listeners then fetch the advertising identifier and start the load timer.
 * Where no prompt is required, listeners are called with a status at once and the timer starts
 * without waiting.
 */
#include "brenic/privacy/native_consent_manager.h"

#include "brenic/core/config/developer_data.h"
#include "brenic/core/config/resource_data.h"
#include "brenic/core/log.h"
#include "brenic/core/reflection_helper.h"
#include "brenic/data/analytics/analytics.h"
#include "brenic/privacy/popups/popup_tools.h"
#include "brenic/privacy/popups/pre_att_popups.h"
#include "brenic/privacy/privacy_manager.h"
#include "brenic/startup/initializer.h"
#include "engine/core/random.h"

namespace Kleb::Brenic::Privacy {
namespace {

using GameData::Analytics;

struct PermissionState {
    Event<AuthorizationStatus> authorizationStatusChanged;
    // Empty until an introductory popup has been chosen; goes out with the status event, so that
    // answers can be compared by popup.
    std::optional<std::string> preATTPrefabId;
};

PermissionState& State() { return Static<PermissionState>(); }
Internal::BaseNativeConsent& Instance() { return ReflectionHelper::Service<Internal::BaseNativeConsent>(); }
bool IsArcade() { return ResourceData::GetStore() == Store::Arcade; }
void Prompt() { Instance().NativeConsentOptIn(&NativeConsentManager::InvokeAuthorizationStatusChanged); }

}  // namespace

// The listeners must be added before Prompt runs, because a platform may answer within the call,
// as the default NativeConsentOptIn does, and the event would then find nobody.
void NativeConsentManager::Init() {
    AddAuthorizationStatusChangedListener(
        [](Status) { Instance().GetAdIdAsync(&HandleAdvertisingIdentifierCallback); });
    AddAuthorizationStatusChangedListener([](Status) { Initializer::StartLoadTimer(); });
    if (!Instance().PromptRequired()) return Initializer::StartLoadTimer();
    DeveloperData::Instance().PreATTPopupActive ? ShowPreATTPopup(&Prompt) : Prompt();
}

AuthorizationStatus NativeConsentManager::AuthorizationStatus() { return Instance().AuthorizationStatus(); }

// All three conditions must hold. A platform that keeps the default FlowCompleted, which returns
// true, never holds the loader.
bool NativeConsentManager::LoaderHoldRequired() {
    return AuthorizationStatus() == Status::NotDetermined && !Instance().FlowCompleted() && !IsArcade();
}

void NativeConsentManager::AddAuthorizationStatusChangedListener(Delegate<Status> listener) {
    // The listener is called once and not kept, as no prompt will raise the event. The arcade
    // store reports Authorized without asking the platform.
    if (!Instance().PromptRequired()) return listener(IsArcade() ? Status::Authorized : AuthorizationStatus());
    State().authorizationStatusChanged += std::move(listener);
}

void NativeConsentManager::RemoveAuthorizationStatusChangedListener(const Delegate<Status>& listener) {
    State().authorizationStatusChanged -= listener;
}

void NativeConsentManager::UpdateConversionValue(int value) { Instance().UpdateConversionValue(value); }
bool NativeConsentManager::IsConsentPopupShownBefore() { return Instance().IsPopupShownBefore(); }

void NativeConsentManager::OpenSettingsIfDeclined() {
    // Any status but Authorized opens the settings, NotDetermined included.
    if (AuthorizationStatus() != Status::Authorized) Instance().OpenSettings();
}

// Custom popups replace the built-in ones altogether; one name is drawn at random from the chosen
// list.
void NativeConsentManager::ShowPreATTPopup(Action callback) {
    const auto& custom = DeveloperData::Instance().CustomPreATTPopups;
    const auto& names = custom.empty() ? ResourceData::Instance().PreATTPopups : custom;
    const std::string name =
        names.empty() ? "" : names[static_cast<std::size_t>(Random::Shared().Range(0, static_cast<int>(names.size())))];
    // Without a popup the callback must still run, since Init passes Prompt here and the system's
    // question would otherwise never come.
    if (name.empty()) return SafeInvoke(callback);

    // Stored before the popup can lead to the prompt, whose answer is logged with this name.
    State().preATTPrefabId = name;
    const Ref<SceneObject> popup = Internal::CreatePopup(custom.empty() ? "" : name, name);
    if (auto* behaviour = popup->GetComponent<IPreATTPopup>()) {
        behaviour->SetPopupCallback([callback, popup] {
            SafeInvoke(callback);
            // Tested after the callback, during which the popup may already have gone.
            if (popup) popup->Destroy();
        });
    }
    Analytics::LogEvent("pre_att_shown", {{"popupId", name}});
}

void NativeConsentManager::InvokeAuthorizationStatusChanged(Status status) {
    Analytics::LogEvent(ATT_STATUS_CHANGED_EVENT_KEY,
                        {{"status", EnumName(status)}, {"popupId", State().preATTPrefabId}});
    State().authorizationStatusChanged(status);
}

void NativeConsentManager::HandleAdvertisingIdentifierCallback(const std::string& advertisingId, bool trackingEnabled,
                                                               const std::string& errorMsg) {
    Log::InfoSilent(Tag::ADS,
                    Format(R"(Advertising ID fetch: advertisingId: "{}" | trackingEnabled: {} | errorMsg: "{}")",
                           advertisingId, trackingEnabled, errorMsg));
    // An empty identifier leaves the stored one as it is; the placeholder's "default" is not empty
    // and is passed on.
    if (!advertisingId.empty()) PrivacyManager::SetIDFA(advertisingId);
}

}  // namespace Kleb::Brenic::Privacy
