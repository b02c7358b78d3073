#include "brenic/privacy/privacy_manager.h"

#include "brenic/startup/initializer.h"

namespace Kleb::Brenic::Privacy {

SequenceHandle PrivacyManager::AskConsentAsync(bool /*isRevisiting*/) {
    Core::Internal::Initializer::PostPrivacyInitializeSystems();
    return {};
}

}  // namespace Kleb::Brenic::Privacy
