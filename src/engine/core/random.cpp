/*
 * Each number comes from one 64-bit state that Next steps and scrambles, so equal seeds and equal
 * orders of calls give equal results.
 */
#include "engine/core/random.h"

#include <random>

#include <fmt/core.h>

#include "engine/core/static.h"

namespace Engine {

Random& Random::Shared() {
    struct State {
        Random random = FromEntropy();
    };
    return Static<State>().random;
}

Random Random::FromEntropy() {
    std::random_device entropy;
    return Random(std::uint64_t{entropy()} << 32 | entropy());
}

// SplitMix64.
std::uint64_t Random::Next() {
    std::uint64_t z = _state += 0x9E3779B97F4A7C15;
    z = (z ^ z >> 30) * 0xBF58476D1CE4E5B9;
    z = (z ^ z >> 27) * 0x94D049BB133111EB;
    return z ^ z >> 31;
}

// The top 24 bits fit a float exactly, so nothing rounds up to 1.
float Random::Value() { return static_cast<float>(Next() >> 40) * 0x1p-24f; }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened first, as the difference can overflow an int: -2147483648 to 2147483647 spans
    // 4294967295.
    const auto span = static_cast<std::uint64_t>(std::int64_t{max} - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Next() % span));
}

std::string Random::Uuid() {
    const std::uint64_t high = Next();
    const std::uint64_t low = Next();
    // The shift leaves 14 bits, under the variant bits 10.
    return fmt::format("{:08x}-{:04x}-4{:03x}-{:04x}-{:012x}", high >> 32, high >> 16 & 0xFFFF, high & 0xFFF,
                       0x8000 | low >> 50, low & 0xFFFFFFFFFFFF);
}

}  // namespace Engine
