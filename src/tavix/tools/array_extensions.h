/*
 * Picks, removes, reorders and cuts elements without keeping any state of its own. Unseeded picks
 * go through DrawPosition and the engine's shared generator, while Shuffle runs a RandomJava of
 * its own, so that a given seed repeats its order. Element access uses the checked at(), which
 * turns a position outside the list into an exception.
 */
#pragma once

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "engine/time/date_time.h"
#include "tavix/tavix.h"
#include "tavix/tools/random_java.h"

/// Operations on lists and arrays. Those that pick an element throw std::out_of_range when there is none to pick.
namespace Kleb::Tavix::Tools::ArrayExtensions {

// An explicit seed of -1 therefore also means the clock, and its order cannot be repeated.
constexpr int kSeedFromClock = -1;

inline std::size_t DrawPosition(const auto& list) { return Random::Shared().Range(0, static_cast<int>(list.size())); }

/// Counts from the end.
auto GetReverse(const auto& list, int index) { return list.at(list.size() - 1 - static_cast<std::size_t>(index)); }
// Index 0 is the last element. On an empty list the unsigned position wraps to a huge number,
// which at() rejects.
auto GetLast(const auto& list) { return GetReverse(list, 0); }
auto GetRandom(const auto& list) { return list.at(DrawPosition(list)); }
bool IsEmpty(const auto& sequence) { return sequence.begin() == sequence.end(); }

template <class T>
T GetRandom(const std::vector<T>& list, const std::type_identity_t<T>& exclude) {
    // Without this check the loop below would never end. An empty list is caught too, as 0 equals
    // 0.
    if (std::ranges::count(list, exclude) == std::ssize(list)) throw std::out_of_range("There is nothing to draw");
    while (true) {
        if (T drawn = GetRandom(list); drawn != exclude) return drawn;
    }
}

template <class T>
T PopRandom(std::vector<T>& list) {
    const std::size_t position = DrawPosition(list);
    T element = std::move(list.at(position));
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(position));
    return element;
}

/// Swaps every element with one from anywhere in the list. That is slightly biased, but stored seeds rely on it.
template <class T>
void Shuffle(std::vector<T>& list, int seed = kSeedFromClock) {
    if (seed == kSeedFromClock) {
        const DateTime now = DateTime::Now();
        // At most 23 * 59 * 999 = 1355643, so the product fits an int and never equals
        // kSeedFromClock.
        seed = now.Hour() * now.Second() * static_cast<int>(now.Ticks() / TimeSpan::kTicksPerMillisecond % 1000);
    }
    RandomJava random(static_cast<std::uint64_t>(std::int64_t{seed}));
    for (T& element : list) std::swap(element, list[random.NextInt(static_cast<int>(list.size()))]);
}

template <class T>
std::vector<T> ShuffledCopy(std::vector<T> list, int seed = kSeedFromClock) {
    Shuffle(list, seed);
    return list;
}

void Revert(auto& list) { std::ranges::reverse(list); }

inline std::string CutFromEnd(std::string_view original, int count) {
    // Counting code points instead of bytes keeps a multi-byte character from being split.
    const std::u32string characters = DecodeUtf8(original);
    if (characters.empty()) return "";
    if (count < 0 || count > std::ssize(characters)) throw std::out_of_range("Cannot cut that many characters");
    return EncodeUtf8(characters.substr(0, characters.size() - count));
}

}  // namespace Kleb::Tavix::Tools::ArrayExtensions
