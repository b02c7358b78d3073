/*
 * Keeps 48 bits of state, which the constructor mixes from the seed and each call of Next
 * advances. NextInt maps 31 of those bits to a range.
 */
#include "tavix/tools/random_java.h"

#include <bit>
#include <limits>
#include <stdexcept>

namespace Kleb::Tavix::Tools {
namespace {

constexpr std::uint64_t kMultiplier = 0x5DEECE66D;
constexpr std::uint64_t kIncrement = 11;
constexpr int kStateBits = 48;
constexpr std::uint64_t kStateMask = (std::uint64_t{1} << kStateBits) - 1;

}  // namespace

RandomJava::RandomJava(std::uint64_t seed) : _seed((seed ^ kMultiplier) & kStateMask) {}

std::uint32_t RandomJava::Next(int bits) {
    _seed = (_seed * kMultiplier + kIncrement) & kStateMask;
    // Takes the high bits, since the low ones of such a generator repeat after short periods.
    return static_cast<std::uint32_t>(_seed >> (kStateBits - bits));
}

int RandomJava::NextInt(int n) {
    if (n <= 0) throw std::invalid_argument("n must be positive");
    if (std::has_single_bit(static_cast<unsigned>(n))) return static_cast<int>(std::int64_t{n} * Next(31) >> 31);
    while (true) {
        // Draws from the last, incomplete run of n values would favour the small results.
        const std::int64_t bits = Next(31);
        const std::int64_t value = bits % n;
        // For n = 3 the draws 2147483646 and 2147483647 are rejected, because their run would need
        // a third value beyond the maximum.
        if (bits - value + (n - 1) <= std::numeric_limits<int>::max()) return static_cast<int>(value);
    }
}

}  // namespace Kleb::Tavix::Tools
