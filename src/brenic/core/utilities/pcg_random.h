#pragma once

#include <cstdint>

#include "brenic/brenic.h"

namespace Kleb::Brenic::Tools {

/// The permuted congruential generator XSH-RR 64/32. One instance must stay on one thread.
class PCGRandom {
public:
    static constexpr std::uint64_t MULTIPLIER = 6364136223846793005u;
    static constexpr std::uint64_t SHIFTED_INCREMENT = 721347520444481703u;
    static constexpr double NORMALIZER_CONSTANT = 2.3283064370807974e-10;
    static constexpr int PERCENTAGE_RESOLUTION = 10000;

    PCGRandom() : PCGRandom(GuidBasedSeed(), SHIFTED_INCREMENT) {}
    explicit PCGRandom(int seed) : PCGRandom(static_cast<std::uint64_t>(seed), SHIFTED_INCREMENT) {}
    PCGRandom(std::uint64_t seed, std::uint64_t sequence) { Initialize(seed, sequence); }

    /// The calling thread's own.
    static PCGRandom& Default();
    static std::uint64_t GuidBasedSeed();

    void Initialize(std::uint64_t seed, std::uint64_t initSequence);
    std::uint32_t NextUInt32();
    // The upper ends are included, but come only from the very largest output.
    std::uint32_t NextUInt(std::uint32_t max);
    int NextInt(int min, int max);
    /// From 0 to 1 in steps of 0.0001.
    float NextPercentage();

private:
    std::uint64_t _state = 0;
    std::uint64_t _increment = 0;
};

}  // namespace Kleb::Brenic::Tools
