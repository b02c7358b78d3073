#pragma once

#include "brenic/brenic.h"

/// The service-locator framework: a tree of contexts that create, inject and dismiss services, and carry events,
/// streams and timers between them. tavix/example shows all of it at work.
namespace Kleb::Tavix {

/// Hooks the framework into the engine's start-up, and gives its facades the application framework's services.
void Install();

}  // namespace Kleb::Tavix
