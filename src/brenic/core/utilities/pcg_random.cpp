/*
 * Steps a 64-bit linear congruential state and scrambles each old state into a 32-bit output.
 * Bounded integers and percentages are scaled from that output, so each draw advances the state by
 * one step.
 */
#include "brenic/core/utilities/pcg_random.h"

#include <bit>
#include <cstdlib>
#include <random>

#include "engine/time/time.h"

namespace Kleb::Brenic::Tools {

PCGRandom& PCGRandom::Default() {
    thread_local PCGRandom instance;
    return instance;
}

std::uint64_t PCGRandom::GuidBasedSeed() {
    std::random_device entropy;
    const auto half = [&]() -> std::uint64_t {
        const auto milliseconds = static_cast<std::uint64_t>(Time::RealtimeSinceStartup() * 1000);
        return static_cast<std::uint32_t>(milliseconds ^ entropy());
    };
    return half() << 32 | half();
}

void PCGRandom::Initialize(std::uint64_t seed, std::uint64_t initSequence) {
    // Always odd, which a generator modulo a power of two needs for its full period.
    _increment = 2 * initSequence + 1;
    _state = (_increment + seed) * MULTIPLIER + _increment;
}

std::uint32_t PCGRandom::NextUInt32() {
    const std::uint64_t old = _state;
    _state = old * MULTIPLIER + _increment;
    // The top five bits of the old state choose the rotation, 0 to 31.
    return std::rotr(static_cast<std::uint32_t>((old >> 45) ^ (old >> 27)), static_cast<int>(old >> 59));
}

std::uint32_t PCGRandom::NextUInt(std::uint32_t max) {
    return static_cast<std::uint32_t>(NextUInt32() * NORMALIZER_CONSTANT * max);
}

int PCGRandom::NextInt(int min, int max) {
    // Widened first, as the distance between two ints may not fit an int.
    const auto range = static_cast<std::uint32_t>(std::abs(std::int64_t{max} - min));
    return static_cast<int>(std::int64_t{min} + NextUInt(range));
}

float PCGRandom::NextPercentage() {
    return static_cast<float>(NextInt(0, PERCENTAGE_RESOLUTION)) / PERCENTAGE_RESOLUTION;
}

}  // namespace Kleb::Brenic::Tools
