#pragma once

#include <cstdint>
#include <string_view>

namespace Content {

/// Random numbers that are the same on every machine, which the standard distributions are not.
class Dice {
public:
    /// Mixes the text into the seed.
    void Stir(std::string_view text) {
        for (const unsigned char letter : text) _state = (_state ^ letter) * 0x100000001b3;
    }

    double Between(double low, double high) {
        // SplitMix64.
        std::uint64_t bits = _state += 0x9e3779b97f4a7c15;
        bits = (bits ^ bits >> 30) * 0xbf58476d1ce4e5b9;
        bits = (bits ^ bits >> 27) * 0x94d049bb133111eb;
        return low + (high - low) * static_cast<double>((bits ^ bits >> 31) >> 11) * 0x1p-53;
    }

    std::size_t Below(std::size_t count) { return static_cast<std::size_t>(Between(0, static_cast<double>(count))); }

private:
    std::uint64_t _state = 0;
};

}  // namespace Content
