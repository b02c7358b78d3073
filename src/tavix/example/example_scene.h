#pragma once

#include "tavix/tavix.h"

namespace Kleb::Tavix::Example {

constexpr const char* kExampleSceneName = "TavixExample";

/// Adds the scene in which the examples run. It is outside the game's flow: start it with `--scene TavixExample`.
void RegisterExampleScene();

}  // namespace Kleb::Tavix::Example
