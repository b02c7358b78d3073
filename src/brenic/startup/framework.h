#pragma once

#include "brenic/brenic.h"

/// What the host calls to make the framework part of an application.
namespace Kleb::Brenic::Framework {

/// The keys and addresses of outside services that a deployment can set.
void DeclareSettings();
/// Registers the framework's templates and hooks its phases into the engine's load points.
void Install();

}  // namespace Kleb::Brenic::Framework
