#pragma once

#include <utility>
#include <vector>

#include "plix/level/list/level_info.h"
#include "plix/level/list/subtractive_random.h"

namespace Plix {

/// What is played when the released levels are used up: all of them mirrored, and then all as they were drawn. Each
/// pass is shuffled in blocks, and each block repeats the difficulty curve of the game's first levels. The same list
/// always gives the same result.
LevelList CreateExplorerLevelList(const LevelList& regular);

/// Consecutive blocks of that share of the list each. A remainder joins the last block.
template <class T>
std::vector<std::vector<T>> PartitionList(const std::vector<T>& list, int percentage) {
    if (percentage <= 0) return {list};
    if (list.empty()) return {};
    const auto size = static_cast<std::size_t>(percentage / 100.0 * static_cast<double>(list.size()));
    if (size == 0 || size > list.size()) return {list};

    std::vector<std::vector<T>> blocks(list.size() / size);
    for (std::size_t i = 0; i < list.size(); ++i) blocks[std::min(i / size, blocks.size() - 1)].push_back(list[i]);
    return blocks;
}

/// The order depends on the seed and the length alone.
template <class T>
std::vector<T> Shuffle(std::vector<T> array, int seed) {
    SubtractiveRandom random(seed);
    for (std::size_t i = array.size(); i > 1; --i) {
        std::swap(array[static_cast<std::size_t>(random.Next(static_cast<int>(i)))], array[i - 1]);
    }
    return array;
}

}  // namespace Plix
