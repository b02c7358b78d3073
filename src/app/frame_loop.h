#pragma once

#include "app/options.h"

namespace App {

/// Runs frames, at the target rate or as fast as they come, until the application asks to quit or a signal does.
void RunFrameLoop(const Options& options);

}  // namespace App
