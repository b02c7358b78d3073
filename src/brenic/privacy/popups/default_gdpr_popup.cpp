/*
 * Drives the consent popup: it keeps two ticks, shows one page at a time and turns the last click
 * into an answer. OnStart picks the mode and the starting ticks, binds the buttons and shows the
 * first page. The ticks stay local to the popup until Play or Save passes them to GdprManager as a
 * plain yes or no; the refusal button revokes whatever they say.
 */
#include "brenic/privacy/popups/default_gdpr_popup.h"

#include "brenic/data/analytics/analytics.h"
#include "brenic/privacy/gdpr_manager.h"
#include "brenic/privacy/native_consent_manager.h"
#include "brenic/privacy/privacy_manager.h"
#include "engine/runtime/device.h"
#include "engine/scene/scenes.h"

namespace Kleb::Brenic::Privacy {
namespace {

bool HasRefusedTracking() {
    if (Device::Get().platform != RuntimePlatform::IOS) return false;
    const AuthorizationStatus status = NativeConsentManager::AuthorizationStatus();
    return status == AuthorizationStatus::Restricted || status == AuthorizationStatus::Denied;
}

}  // namespace

void DefaultGdprPopup::OnStart() {
    _privacyMode = Scenes::Active().buildIndex != 0;
    // The ticks start empty only in privacy mode, for an iOS user whose tracking status is
    // Restricted or Denied.
    const bool startsTicked = !_privacyMode || !HasRefusedTracking();
    SetConsent(startsTicked, startsTicked);
    BindButtons();
    GoToPage(_privacyMode ? kChoices : kQuestion);
    if (!_privacyMode) GameData::Analytics::LogEvent("gdpr_status", {{"status", 0}});
}

void DefaultGdprPopup::BindButtons() {
    const auto bind = [this](Button* button, auto action) {
        Internal::BindButton(button, _view.clickSound, {this, action});
    };
    const auto answer = [this] { HasAnyConsent() ? GdprManager::ApplyConsent() : GdprManager::RevokeConsent(); };

    // Both arguments are worked out before SetConsent runs, so they agree: from (true, false) one
    // click gives (false, false), and the next (true, true).
    bind(_view.consentButtons[0], [this] { SetConsent(!HasAnyConsent(), !HasAnyConsent()); });
    bind(_view.consentButtons[1], [this] { SetConsent(!_consent1Value, _consent2Value); });
    bind(_view.consentButtons[2], [this] { SetConsent(_consent1Value, !_consent2Value); });
    bind(_view.supportButton, [this] {
        SetConsent(true, true);
        GoToPage(kQuestion);
    });
    bind(_view.playButton, answer);
    bind(_view.saveButton, answer);
    bind(_view.learnMoreButton, [this] { GoToPage(kExplanation); });
    bind(_view.settingsButton, [this] { GoToPage(kChoices); });
    bind(_view.changeButton, [this] { GoToPage(kChoices); });
    bind(_view.page3BackButton, &DefaultGdprPopup::GoBack);
    bind(_view.iUnderstandButton, &GdprManager::RevokeConsent);
    bind(_view.privacyPolicyButton, &PrivacyManager::OpenPrivacyPolicyURL);
}

void DefaultGdprPopup::SetConsent(bool first, bool second) {
    _consent1Value = first;
    _consent2Value = second;
    _view.consentTicks[0]->SetActive(HasAnyConsent());
    _view.consentTicks[1]->SetActive(first);
    _view.consentTicks[2]->SetActive(second);
}

void DefaultGdprPopup::GoToPage(Page page) {
    // The old page is hidden before the new one is shown, so going to the current page leaves it
    // visible.
    _view.pages[std::exchange(_currentPageIndex, page)]->SetActive(false);
    _view.pages[page]->SetActive(true);
}

void DefaultGdprPopup::GoBack() {
    // While an answer is required, Back leads to the question instead of closing the popup.
    _privacyMode && !GdprManager::IsAnswerRequired() ? Object()->Destroy() : GoToPage(kQuestion);
}

}  // namespace Kleb::Brenic::Privacy
