/*
 * Builds the replay list by shuffling the released levels block by block and pairing the shuffled
 * pictures with the item counts and complexities from the head of the list.
 */
#include "plix/level/list/explorer_list.h"

namespace Plix {

constexpr int kBlockPercentage = 25;
constexpr int kPasses = 2;

LevelList CreateExplorerLevelList(const LevelList& regular) {
    LevelList explorer;
    for (int pass = 0; pass < kPasses; ++pass) {
        for (const auto& block : PartitionList(regular.levels, kBlockPercentage)) {
            // Starts again at the first level for each block, and cannot run past the end, as no
            // block is longer than the list.
            auto difficulty = regular.levels.begin();
            // The pass number is the seed, so the two passes are shuffled differently.
            for (const LevelInfo& level : Shuffle(block, pass)) {
                explorer.levels.push_back({level.levelID, difficulty->hoCount, difficulty->complexity, pass == 0, {}});
                ++difficulty;
            }
        }
    }
    return explorer;
}

}  // namespace Plix
