#pragma once

#include <cstdint>

namespace Kleb::Tavix::Tools {

/// The 48-bit linear congruential generator of java.util.Random: a seed gives the same numbers, bit for bit.
class RandomJava {
public:
    explicit RandomJava(std::uint64_t seed);

    /// From 0 up to, but not including, `n`. Throws std::invalid_argument unless `n` is positive.
    int NextInt(int n);

private:
    std::uint32_t Next(int bits);

    std::uint64_t _seed;
};

}  // namespace Kleb::Tavix::Tools
