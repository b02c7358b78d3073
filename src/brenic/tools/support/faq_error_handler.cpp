#include "brenic/tools/support/faq_error_handler.h"

#include "brenic/tools/core_names.h"
#include "brenic/tools/support/faq_controller.h"
#include "brenic/tools/support/faq_help_center.h"
#include "brenic/tools/support/faq_ui_controller.h"

namespace Kleb::Brenic::Tools {

FaqErrorHandler::FaqErrorHandler() = default;
FaqErrorHandler::FaqErrorHandler(FaqController* controller) : _faqController(controller) {}

void FaqErrorHandler::HandleError() const {
    try {
        _faqController->Object()->RequireComponent<FaqUIController>()->faqHelpCenter->OpenErrorPanel();
    } catch (const std::exception& error) {
        _faqController->ContactUsAction("direct");
        _faqController->ShutDown();
        Log::Error(Tag::FAQ, Describe(error));
    }
}

void FaqErrorHandler::HandleFailure(const std::exception& error) const {
    HandleError();
    Log::Error(Tag::FAQ, Describe(error));
}

}  // namespace Kleb::Brenic::Tools
