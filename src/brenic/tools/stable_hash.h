#pragma once

#include <cstdint>
#include <string_view>

namespace Kleb::Brenic::Tools {

/// 32-bit FNV-1a: the same for the same text, in every run.
constexpr int StableHash(std::string_view text) {
    constexpr std::uint32_t kPrime = 16777619;
    std::uint32_t hash = 2166136261;
    for (const char byte : text) hash = (hash ^ static_cast<std::uint8_t>(byte)) * kPrime;
    return static_cast<int>(hash);
}

}  // namespace Kleb::Brenic::Tools
