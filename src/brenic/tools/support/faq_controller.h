#pragma once

#include "brenic/tools/support/faq_error_handler.h"
#include "brenic/tools/support/faq_localization_handler.h"
#include "brenic/tools/support/initialisation_status.h"
#include "platform/services/help_center_sdk.h"

namespace Kleb::Brenic::Tools {

/// The root of the help-center panel. It starts the SDK and wires the panel's other components, which stay invisible
/// until the first page is drawn.
class FaqController : public Component {
public:
    using Text = const std::string&;

    std::string zendeskUrl;
    std::string appId;
    std::string clientId;
    /// Takes the device's language instead of `locale`.
    bool setLocaleFromSettings = true;
    /// The SDK takes Hindi for its unknown language.
    DeviceLanguage locale = DeviceLanguage::Hindi;

    /// `onInitRequestCompleted` runs once, whether the start succeeds or fails.
    void Init(Text url, Text applicationId, Text clientIdentifier, Action onInitRequestCompleted, Action closeFaqAction,
              Delegate<Text> contactUsAction);
    /// Starts the SDK again, unless it is starting, and then reloads the current page.
    void InitImmediate();
    InitialisationStatus Status() const { return _status; }

    FaqLocalizationHandler& Texts() const { return *Object()->RequireComponent<FaqLocalizationHandler>(); }
    const FaqErrorHandler& ErrorHandler() const { return _errorHandler; }
    void Reveal();
    void ContactUsAction(Text topic);
    void ShutDown();

    /// For developers: logs what is wrong with the address and the ids, or that they work.
    void TestConfiguration();

    bool IsUserAuthenticatedBefore() const { return Sdk().IsUserAuthenticatedBefore(); }
    std::string GetUserName() const { return Sdk().Identity().name; }
    std::string GetUserEmail() const { return Sdk().Identity().email; }
    /// Only for a service that is not anonymous. Throws for an empty id.
    void SetJwtUniqueIdentifierToken(Text id);
    /// Only for an anonymous service with conversations.
    void SetAnonymousIdentity(Text email, Text username);

private:
    using Answer = Platform::HelpAnswer<Platform::HelpSettings>;

    static Platform::HelpCenterSdk& Sdk() { return Platform::HelpCenterSdk::Get(); }
    void ReadTexts();
    void StartCore(Delegate<const Answer&> onAnswer);
    void Complete(const Answer& answer);
    /// Runs `step`. When it throws, the start has failed.
    bool Attempt(const std::function<void()>& step);

    InitialisationStatus _status = InitialisationStatus::NotInitialised;
    std::optional<Platform::HelpSettings> _settings;
    bool _hasContentProvider = false;
    FaqErrorHandler _errorHandler;
    Action _closeFaqAction;
    Delegate<Text> _contactUsAction;
};

}  // namespace Kleb::Brenic::Tools
