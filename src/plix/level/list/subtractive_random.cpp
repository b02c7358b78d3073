/*
 * Fills a table of 55 numbers from the seed and mixes it, then draws each number as the difference
 * of two entries and writes it back, so the results depend on the seed and on how many draws came
 * before.
 */
#include "plix/level/list/subtractive_random.h"

#include <cstdlib>
#include <limits>

namespace Plix {
namespace {

constexpr std::int32_t kModulus = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kSeedBase = 161803398;
constexpr std::size_t kFillStride = 21;
constexpr std::size_t kMixDistance = 30;
constexpr int kMixRounds = 4;

/// Wraps around in 32 bits, which large seeds rely on.
std::int32_t Subtract(std::int32_t a, std::int32_t b) {
    const auto difference = static_cast<std::int32_t>(std::int64_t{a} - b);
    return difference < 0 ? difference + kModulus : difference;
}

}  // namespace

SubtractiveRandom::SubtractiveRandom(std::int32_t seed) {
    // The smallest int has no positive counterpart for abs to give, so the largest is used.
    std::int32_t x = kSeedBase - (seed == std::numeric_limits<std::int32_t>::min() ? kModulus : std::abs(seed));
    std::int32_t y = 1;
    _state[kSize] = x;
    for (std::size_t i = 1; i < kSize; ++i) {
        // 21 and 55 share no factor, so the steps 21, 42, 8 and so on reach slots 1 to 54 once
        // each.
        const std::size_t slot = kFillStride * i % kSize;
        _state[slot] = y;
        y = Subtract(x, y);
        x = _state[slot];
    }
    for (int round = 0; round < kMixRounds; ++round) {
        for (std::size_t i = 1; i <= kSize; ++i)
            _state[i] = Subtract(_state[i], _state[1 + (i + kMixDistance) % kSize]);
    }
}

int SubtractiveRandom::Next(int max) {
    _read = _read % kSize + 1;
    _second = _second % kSize + 1;
    std::int32_t raw = Subtract(_state[_read], _state[_second]);
    // Unlowered, this value would scale to max itself, which must stay excluded.
    if (raw == kModulus) --raw;
    _state[_read] = raw;
    return static_cast<int>(raw * (1.0 / kModulus) * max);
}

}  // namespace Plix
