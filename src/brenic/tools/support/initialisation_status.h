#pragma once

namespace Kleb::Brenic::Tools {

/// How far the help-center SDK has been started.
enum class InitialisationStatus { NotInitialised = 0, InProgress = 1, Initialised = 2, Failed = 3 };

}  // namespace Kleb::Brenic::Tools
