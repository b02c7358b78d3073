#include "brenic/tools/support/faq_controller.h"

#include "brenic/tools/core_names.h"
#include "brenic/tools/support/faq_ui_controller.h"
#include "engine/ui/canvas.h"

namespace Kleb::Brenic::Tools {

using enum InitialisationStatus;

void FaqController::Init(Text url, Text applicationId, Text clientIdentifier, Action onInitRequestCompleted,
                         Action closeFaqAction, Delegate<Text> contactUsAction) {
    Object()->RequireComponent<CanvasGroup>()->alpha = 0;
    zendeskUrl = url;
    appId = applicationId;
    clientId = clientIdentifier;
    _closeFaqAction = std::move(closeFaqAction);
    _contactUsAction = std::move(contactUsAction);
    _errorHandler = FaqErrorHandler(this);

    const bool hasStarted = Attempt([&] {
        ReadTexts();
        Object()->RequireComponent<FaqUIController>()->InitWithErrorHandler(this);
        _status = InProgress;
        StartCore([=, this](const Answer& answer) {
            Complete(answer);
            SafeInvoke(onInitRequestCompleted);
        });
    });
    if (!hasStarted) SafeInvoke(onInitRequestCompleted);
}

void FaqController::InitImmediate() {
    if (std::exchange(_status, InProgress) == InProgress) return;
    Attempt([this] {
        StartCore([this](const Answer& answer) {
            Complete(answer);
            if (_status == Initialised) Attempt([this] { GetComponent<FaqUIController>()->RefreshPage(); });
        });
    });
}

void FaqController::ReadTexts() {
    Texts().SetLocaleISO(setLocaleFromSettings ? CurrentDeviceLanguage() : locale);
    Texts().ReadData("", true);
}

void FaqController::StartCore(Delegate<const Answer&> onAnswer) {
    Sdk().InitCore(zendeskUrl, appId, clientId, Texts().Locale()).Then({this, [onAnswer](const Future<Answer>& done) {
                                                                            onAnswer(done.Get());
                                                                        }});
}

void FaqController::Complete(const Answer& answer) {
    Attempt([&] {
        if (!answer.result) throw std::runtime_error(answer.error);
        const Platform::HelpSettings& settings = _settings.emplace(*answer.result);
        Sdk().LoadSupportStorage();
        Sdk().InitAuthentication(FaqLocalizationHandler::SetLocaleISOForUserAuth());
        Texts().ReadData(settings.helpCenterEnabled ? settings.helpCenterLocale : "", false);
        if (settings.helpCenterEnabled && !_hasContentProvider) {
            Sdk().InitContentProvider(settings);
            _hasContentProvider = true;
        }
        GetComponent<FaqUIController>()->Init(this, settings);
        _status = Initialised;
    });
}

bool FaqController::Attempt(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const std::exception& error) {
        _status = Failed;
        Log::Info(Tag::FAQ, error.what());
        return false;
    }
}

void FaqController::Reveal() { Object()->RequireComponent<CanvasGroup>()->alpha = 1; }
void FaqController::ContactUsAction(Text topic) { SafeInvoke(_contactUsAction, topic); }
void FaqController::ShutDown() { SafeInvoke(_closeFaqAction); }

void FaqController::TestConfiguration() {
    ReadTexts();
    const auto report = [this](const char* key, Text argument = "") {
        Log::Info(Tag::FAQ, Texts().Text(key, argument));
    };
    if (appId.empty()) return report("usdk_fill_application_id");
    if (clientId.empty()) return report("usdk_fill_client_id");
    if (zendeskUrl.empty()) return report("usdk_fill_url");
    StartCore([=, this](const Answer& answer) {
        report(answer.result ? "usdk_success_connection_information" : "usdk_fail_connection_information");
        if (!answer.result || !answer.result->helpCenterEnabled) return;
        report("usdk_help_center_locale_success", answer.result->helpCenterLocale);
        Texts().ReadData(answer.result->helpCenterLocale, false);
    });
}

void FaqController::SetJwtUniqueIdentifierToken(Text id) {
    if (!_settings || _settings->IsAnonymous()) return;
    if (id.empty()) throw std::invalid_argument(Texts().Text("usdk_jwt_token_integrator_error"));
    Platform::HelpIdentity identity = Sdk().Identity();
    identity.token = id;
    Sdk().SetIdentity(identity);
}

void FaqController::SetAnonymousIdentity(Text email, Text username) {
    if (!_settings || !_settings->IsAnonymous() || !_settings->conversationsEnabled || email.empty() ||
        username.empty())
        return;
    if (email != GetUserEmail() || username != GetUserName()) Sdk().SetIdentity({.name = username, .email = email});
}

}  // namespace Kleb::Brenic::Tools
