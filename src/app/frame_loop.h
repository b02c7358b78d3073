#pragma once

#include <functional>

#include "app/options.h"

namespace App {

/// Runs frames, at the target rate or as fast as they come, until the application asks to quit or a signal does.
/// `scriptLine` tells the frame log which line of the script each frame acted out.
void RunFrameLoop(const Options& options, const std::function<int()>& scriptLine);

}  // namespace App
