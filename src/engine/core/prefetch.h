#pragma once

#include <cstddef>

namespace Engine {

/// Asks for the memory that a walk is about to read. The walks of a frame are bound by loads rather than by work: what
/// they read lies spread over the heap, and out of the cache by the time that a frame comes to it, so loads that are
/// asked for together overlap instead of waiting for one another.
inline void Prefetch(const void* start, std::size_t bytes) {
    constexpr std::size_t kCacheLine = 64;
    for (std::size_t offset = 0; offset < bytes; offset += kCacheLine) {
        __builtin_prefetch(static_cast<const char*>(start) + offset);
    }
}

}  // namespace Engine
