#pragma once

#include <vector>

#include "brenic/startup/initializer.h"

/// What each phase of the start-up runs, in order.
namespace Kleb::Brenic::Core::Internal::StartupSteps {

std::vector<StartupStep> Splash();
/// Before the first scene loads.
std::vector<StartupStep> Early();
/// After it has loaded.
std::vector<StartupStep> Late();
/// Whatever must not run before the user has been asked for consent.
std::vector<StartupStep> PostPrivacy();

}  // namespace Kleb::Brenic::Core::Internal::StartupSteps
