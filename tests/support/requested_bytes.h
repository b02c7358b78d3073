#pragma once

// Counts every byte that a test program asks for, so that a test sees a copy made where it cannot look. One file of a
// program includes it with VONDREL_COUNT_BYTES defined, since that replaces the program's allocation operators; the
// program's other files include it to read the count.

#include <atomic>
#include <cstdlib>
#include <new>

// The thread checker brings its own allocation operators, which may not be replaced: there the bytes go uncounted.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define VONDREL_BYTES_UNCOUNTED
#endif
#endif

extern std::atomic<std::size_t> requestedBytes;

#ifdef VONDREL_COUNT_BYTES
std::atomic<std::size_t> requestedBytes = 0;

#ifndef VONDREL_BYTES_UNCOUNTED
void* operator new(std::size_t size) {
    requestedBytes.fetch_add(size, std::memory_order_relaxed);
    if (void* block = std::malloc(size ? size : 1)) return block;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
// Those that may fail quietly too, since a library that calls them frees with the operators above.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    requestedBytes.fetch_add(size, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& nothrow) noexcept { return operator new(size, nothrow); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
#endif
#endif
