#pragma once

#include <cstdint>
#include <string>

namespace Engine {

/// A seeded generator whose numbers are the same on every platform.
class Random {
public:
    explicit Random(std::uint64_t seed) : _state(seed) {}

    /// The application's generator, for the main thread. The setting "seed" makes it repeatable.
    static Random& Shared();
    /// A generator seeded from the system's entropy, for what must differ even between runs with the same seed.
    static Random FromEntropy();

    std::uint64_t Next();
    /// From 0 up to, but not including, 1.
    float Value();
    /// From `min` up to, but not including, `max`; `min` when that range is empty.
    int Range(int min, int max);
    float Range(float min, float max) { return min + (max - min) * Value(); }
    /// A version 4 UUID in lower case.
    std::string Uuid();

private:
    std::uint64_t _state;
};

}  // namespace Engine
