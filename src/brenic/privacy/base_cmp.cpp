/*
 * Turns a consent platform's reports into log lines and events: closing raises onClosed, and a
 * failed load raises onLoadCompleted with FailedToLoad, so listeners hear of failures too.
 */
#include "brenic/privacy/base_cmp.h"

#include "brenic/core/listener_control_extensions.h"
#include "brenic/core/log.h"

namespace Kleb::Brenic::Privacy::Internal {

void BaseCMP::OnClosed() {
    SafeInvoke(onClosed);
    Log::Info(Tag::PRIVACY, "TCF closed");
}

void BaseCMP::OnShown() { Log::Info(Tag::PRIVACY, "TCF shown"); }

void BaseCMP::OnLoadFailed(const std::string& message) {
    SafeInvoke(onLoadCompleted, TCFStatus::FailedToLoad);
    Log::Warning(Tag::PRIVACY, "TCF error on load: " + message);
}

}  // namespace Kleb::Brenic::Privacy::Internal
