/*
 * Builds hexadecimal texts by one random pick per character, from the shared generator or from one
 * seeded for that call alone.
 */
#pragma once

#include <string>
#include <string_view>

#include "brenic/brenic.h"
#include "engine/core/random.h"

namespace Kleb::Brenic::Tools {

/// Random hexadecimal texts.
class BrenicRandom {
public:
    static std::string GetHash(unsigned length) { return Draw(length, Random::Shared()); }
    /// The same seed gives the same text.
    static std::string GetHash(unsigned length, int seed) {
        Random random(static_cast<std::uint64_t>(seed));
        return Draw(length, random);
    }

private:
    static std::string Draw(unsigned length, Random& random) {
        // The order of the digits is part of what a seed yields; changing it changes the seeded
        // texts.
        constexpr std::string_view kDigits = "abcdef0123456789";
        std::string hash;
        while (hash.size() < length) hash += kDigits[random.Range(0, static_cast<int>(kDigits.size()))];
        return hash;
    }
};

}  // namespace Kleb::Brenic::Tools
