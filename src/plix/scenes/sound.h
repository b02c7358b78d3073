#pragma once

namespace Plix {

/// Builds the AudioHandler, with the game's effects and tracks, and the HapticHandler.
void BuildSound();

}  // namespace Plix
