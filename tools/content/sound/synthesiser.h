#pragma once

#include <vector>

#include "sound/score.h"

namespace Content {

constexpr int kSampleRate = 32000;

/// Plays the score into one channel. What rings on past the end of a loop is heard at its start, so there is no seam.
std::vector<float> Synthesise(const Score& score);

}  // namespace Content
