/*
 * Decides by location and stored status whether a user must be asked for consent, shows the popup
 * and records the answer. Init requests the location that the later decisions read from the shared
 * GdprState. AskConsentAsync runs Ask, which opens the popup and waits until Answer sets
 * consentButtonClicked or the panel is gone. Which places count, and how the popup opens and
 * closes, is left to the platform's BaseGdprManager.
 */
#include "brenic/privacy/gdpr_manager.h"

#include <algorithm>

#include "brenic/core/config/developer_data.h"
#include "brenic/core/config/resource_data.h"
#include "brenic/core/coroutine_manager.h"
#include "brenic/core/log.h"
#include "brenic/core/reflection_helper.h"
#include "brenic/privacy/popups/popup_tools.h"
#include "engine/storage/prefs.h"

namespace Kleb::Brenic::Privacy {
namespace {

using Tools::GeoLocation;
using Tools::LocationData;

constexpr std::string_view kGDPRCountries[] = {"BR"};

struct GdprState {
    Ref<SceneObject> privacyPanel;
    LocationData locationData;
    bool consentButtonClicked = false;
    bool isAnswerRequired = false;
};

GdprState& State() { return Static<GdprState>(); }
Internal::BaseGdprManager& Instance() { return ReflectionHelper::Service<Internal::BaseGdprManager>(); }
bool StatusIs(ConsentStatus status) { return GdprManager::GetStatus() == static_cast<int>(status); }

// The answer is stored before the popup closes, because Ask stops waiting as soon as the panel is
// gone and its caller may then read the status.
void Answer(ConsentStatus status, const std::string& ccpaString, std::string_view note) {
    GdprManager::SetStatus(static_cast<int>(status));
    GdprManager::SetCCPAString(ccpaString);
    Log::Info(Tag::ADS, note);
    Instance().ClosePopup();
    State().consentButtonClicked = true;
}

Sequence Ask(bool forced) {
    if (!forced && !GdprManager::ConsentShouldBeRequested()) co_return;
    // Cleared first, or the click from an earlier popup would end the wait below at once.
    State().consentButtonClicked = false;
    // A forced popup is opened outside the start-up's needs, so it may be left unanswered.
    State().isAnswerRequired = !forced;
    GdprManager::OpenPopup();
    co_await WaitUntil([] { return State().consentButtonClicked || !State().privacyPanel; });
    State().isAnswerRequired = false;
}

}  // namespace

Ref<SceneObject>& GdprManager::PrivacyPanel() { return State().privacyPanel; }

void GdprManager::Init() {
    // Until the callback has run, ConsentShouldBeRequested judges a default-constructed location.
    GeoLocation::RequestCountryCodeAsync([](LocationData location) { State().locationData = location; },
                                         kLocationTimeout);
}

bool GdprManager::ConsentShouldBeRequested() {
    Log::InfoSilent(Tag::ADS, "User region is " + State().locationData.CountryCode);
    if (Instance().IsGDPRApplicable(State().locationData))
        return StatusIs(ConsentStatus::Unknown) || StatusIs(ConsentStatus::Denied);
    Log::InfoSilent(Tag::ADS, "GDPR is not applicable");
    return false;
}

// Holds only while a location request is running. A location that is not confident holds in any
// case; a confident one that is not fresh holds only if it would lead to the question, since the
// pending result could still change that.
bool GdprManager::LoaderHoldRequired() {
    if (!GeoLocation::IsRequesting()) return false;
    return (ConsentShouldBeRequested() && !GeoLocation::IsFresh()) || !GeoLocation::IsConfident();
}

SequenceHandle GdprManager::AskConsentAsync(bool forced) { return CoroutineManager::Invoke(Ask(forced)); }
void GdprManager::OpenPopup() { Instance().OpenPopup(); }
bool GdprManager::IsAnswerRequired() { return State().isAnswerRequired; }

// In the US privacy string the third character tells whether the user has opted out of sale, hence
// N here and Y in RevokeConsent.
void GdprManager::ApplyConsent() { Answer(ConsentStatus::Consented, "1YNN", "CCPA consent applied"); }
void GdprManager::RevokeConsent() { Answer(ConsentStatus::Denied, "1NYN", "CCPA consent revoked"); }

int GdprManager::GetStatus() { return Prefs::GetInt(GDPR_STATUS_KEY); }
void GdprManager::SetStatus(int status) { Prefs::SetInt(GDPR_STATUS_KEY, status); }
void GdprManager::SetCCPAString(const std::string& value) { Prefs::SetString(CCPA_STRING_KEY, value); }
bool GdprManager::HasBeenShownBefore() { return StatusIs(ConsentStatus::Denied) || StatusIs(ConsentStatus::Consented); }

namespace Internal {

// Brazil counts as a whole, the United States only with region CA: US with NY gives false.
bool BaseGdprManager::IsGDPRApplicable(const LocationData& location) const {
    return std::ranges::count(kGDPRCountries, location.CountryCode) > 0 ||
           (location.CountryCode == "US" && location.Region == "CA");
}

void BaseGdprManager::OpenPopup() {
    // A second popup would overwrite the reference to the first, which ClosePopup could then no
    // longer reach.
    if (State().privacyPanel) return;
    State().privacyPanel =
        CreatePopup(DeveloperData::Instance().CustomPrivacyTemplate, ResourceData::Instance().PrivacyPanel);
}

void BaseGdprManager::ClosePopup() { DismissPopup(State().privacyPanel); }

}  // namespace Internal
}  // namespace Kleb::Brenic::Privacy
