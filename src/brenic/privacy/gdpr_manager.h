#pragma once

#include "brenic/tools/geo_location.h"
#include "engine/core/enum_names.h"
#include "engine/scene/scene_object.h"
#include "engine/time/sequence.h"

namespace Kleb::Brenic::Privacy {

enum class ConsentStatus { Denied = -1, Unknown = 0, Consented = 1, TCFHandled = 2 };
ENGINE_ENUM_NAMES(ConsentStatus, Denied, Unknown, Consented, TCFHandled)

/// Runs the framework's own consent popup, for users in Brazil and California. The answer is stored as the status that
/// the mediation SDK is told, and as the privacy string that ad networks read from the preferences.
class GdprManager {
public:
    static constexpr const char* GDPR_STATUS_KEY = "BRV.GDPRStatus";
    static constexpr const char* CCPA_STRING_KEY = "IABUSPrivacy_String";
    static constexpr float kLocationTimeout = 4;

    /// The popup that is open, if any.
    static Ref<SceneObject>& PrivacyPanel();

    static void Init();
    /// A user who has refused is asked again.
    static bool ConsentShouldBeRequested();
    static bool LoaderHoldRequired();
    /// Ends with the answer, or when the popup goes away without one.
    static SequenceHandle AskConsentAsync(bool forced);
    static void OpenPopup();
    /// Whether the start-up waits for the open popup, which must then not be left unanswered.
    static bool IsAnswerRequired();

    // Both close the popup.
    static void ApplyConsent();
    static void RevokeConsent();

    /// The number of a ConsentStatus.
    static int GetStatus();
    static void SetStatus(int status);
    static void SetCCPAString(const std::string& value);
    static bool HasBeenShownBefore();
};

namespace Internal {

class BaseGdprManager {
public:
    virtual ~BaseGdprManager() = default;
    virtual bool IsGDPRApplicable(const Tools::LocationData& locationData) const;
    virtual void OpenPopup();
    virtual void ClosePopup();
};

class GdprManagerAndroid : public BaseGdprManager {};

class GdprManagerPlaceholder : public BaseGdprManager {
public:
    bool IsGDPRApplicable(const Tools::LocationData&) const override { return false; }
};

}  // namespace Internal
}  // namespace Kleb::Brenic::Privacy
