/*
 * Logs one error for a listener that threw, under its name, on behalf of SafeInvoke and
 * CleanInvoke.
 */
#include "brenic/core/listener_control_extensions.h"

#include "brenic/core/log.h"
#include "engine/core/console.h"

namespace Kleb::Brenic::Tools::Internal {

void ListenerControlExtensions::LogBrokenListener(std::string_view name, const std::exception& error) {
    Log::Error(Tag::DATA, Format("{} method is broken: {}", name, Describe(error)));
}

}  // namespace Kleb::Brenic::Tools::Internal
