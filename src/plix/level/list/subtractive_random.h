#pragma once

#include <array>
#include <cstdint>

namespace Plix {

/// Knuth's subtractive generator. The order of the explorer list and the items of its levels are its numbers, so it
/// must never change: players would find another level at their position.
class SubtractiveRandom {
public:
    explicit SubtractiveRandom(std::int32_t seed);

    /// From 0 up to, but not including, `max`.
    int Next(int max);

private:
    static constexpr std::size_t kSize = 55;

    /// Counted from 1.
    std::array<std::int32_t, kSize + 1> _state{};
    std::size_t _read = 0;
    std::size_t _second = 21;
};

}  // namespace Plix
