/*
 * Plays each built-in level through the running game to prove that its items can be found by
 * tapping their weighted centres. The fixture swaps two entries of the level list for the level
 * under test, plain and mirrored, before the game boots, and the test then plays both in turn.
 */
#include "engine/storage/files.h"
#include "plix/gameplay/playing_game.h"
#include "plix/level/list/level_list_mechanism.h"
#include "support/process.h"

namespace Plix {
namespace {

LevelList BuiltIn() {
    const auto file = Testing::BuildFolder() / "assets/resources/BuiltInLevelList.json";
    return LevelList::FromJson(Testing::ReadFile(file)).value();
}

std::vector<std::string> LevelIds() {
    std::vector<std::string> ids;
    // The ids become test names below, so they must be unique and hold only what GoogleTest allows
    // in a name.
    for (const LevelInfo& level : BuiltIn().levels) ids.push_back(level.levelID);
    return ids;
}

class EveryLevel : public PlayingGame, public testing::WithParamInterface<std::string> {
protected:
    /// Makes the next two levels this one with all its items as targets, first plain and then mirrored.
    EveryLevel() {
        LevelList list = BuiltIn();
        for (const bool mirrored : {false, true}) {
            // The flag adds 0 or 1 to the index, so the plain level comes first and the mirrored
            // one right after it.
            list.levels[kOrdinaryLevel + mirrored] = {GetParam(), kLevelPointCount, LevelComplexity::High, mirrored};
        }
        // The server's copy and the saved copy get the same list, so either source gives the level
        // under test.
        Files::WriteText(dataFolder.Path() / "server/bucket/production/levellists/regularLevelList.json",
                         list.ToJson());
        Files::WriteText(LevelListMechanism::GetLevelListPersistentPath(GameMode::Regular), list.ToJson());
    }

    static void TapEveryItem() {
        ASSERT_EQ(Targets(), kLevelPointCount);
        // A copy, so the loop does not lean on the level's own list while taps change the game.
        const auto items = Gameplay().levelAndInfo.levelInfo.hiddenOrderedItemList;
        for (int index = 0; index < kLevelPointCount; ++index) {
            const std::string name = items[index]->Object()->name;
            TapWorld(items[index]->weightedCenter->Position());
            // The last find ends the level, which forgets its finds.
            if (index + 1 < kLevelPointCount) ASSERT_TRUE(Gameplay().IsFound(index)) << name;
        }
        AwaitStatus(GameStatus::LevelSuccess);
    }
};

TEST_P(EveryLevel, IsWonByATapOnEachWeightedCentrePlainAndMirrored) {
    Boot();
    for (const bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored ? "mirrored" : "plain");
        StartLevel();
        ASSERT_TRUE(Contains(Gameplay().GetActiveLevelObject()->name, GetParam()));
        ASSERT_EQ(Gameplay().IsLevelReverse(), mirrored);
        // A fatal assertion only leaves the helper it stands in, so this wrapper is needed to stop
        // the test as well.
        ASSERT_NO_FATAL_FAILURE(TapEveryItem());
    }
}

INSTANTIATE_TEST_SUITE_P(Content, EveryLevel, testing::ValuesIn(LevelIds()), [](auto& info) { return info.param; });

}  // namespace
}  // namespace Plix
