/*
 * Checks when chests are due and how many hints they bring, from win counts written straight to
 * the preferences. Regular and explorer wins count together, and what a win earns is booked as a
 * debt that AddOwe raises and RemoveOwe pays off.
 */
#include "plix/gameplay/rewards/chest_rules.h"

#include "engine/storage/prefs.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/gameplay/rewards/shards.h"
#include "plix/services/game_data.h"
#include "support/running_engine.h"

namespace Plix {
namespace {

class Chests : public Testing::RunningEngine {
protected:
    Chests() {
        // The 2 is how many of the last intervals repeat: 3, 5, 7, 5, 7 and so on, with chests at
        // 3, 8, 15, 20, 27 wins.
        GameData::Values().PLIX_chest_interval = {{3, 5, 7}, 2};
        GameData::Values().PLIX_chest_hint_amounts = {{2, 3, 4, 5}};
    }

    static void SetWins(int regular, int explorer = 0) {
        Prefs::SetInt(Strings::PrefKeys::RegularLevel, regular);
        Prefs::SetInt(Strings::PrefKeys::ExplorerLevel, explorer);
    }
};

TEST_F(Chests, TheLastIntervalsAndAmountsRepeatForEver) {
    // At exactly 3 wins the progress still shows 3 of 3 and no chest before it, while the levels
    // left already count towards the next, 5. Amounts run 2, 3, 4, 5, 4, 5.
    const struct {
        int wins;
        ChestRules::Progression progression;
        int chestsBefore, levelsLeft, amount;
    } cases[] = {
        {0, {0, 3}, 0, 3, 2},  {3, {3, 3}, 0, 5, 2},  {4, {1, 5}, 1, 4, 3},  {8, {5, 5}, 1, 7, 3},
        {15, {7, 7}, 2, 5, 4}, {16, {1, 5}, 3, 4, 5}, {20, {5, 5}, 3, 7, 5}, {21, {1, 7}, 4, 6, 4},
        {27, {7, 7}, 4, 5, 4}, {28, {1, 5}, 5, 4, 5}, {39, {7, 7}, 6, 5, 4},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.wins);
        SetWins(expected.wins / 2, expected.wins - expected.wins / 2);
        EXPECT_EQ(ChestRules::GetRegularRewardProgression(UserData::RegularLevel()), expected.progression);
        EXPECT_EQ(ChestRules::GetTotalChestsOpened(expected.wins), expected.chestsBefore);
        EXPECT_EQ(ChestRules::GetHowManyLevelsLeftForNextReward(), expected.levelsLeft);
        EXPECT_EQ(ChestRules::GetCurrentRegularRewardAmount(), expected.amount);
    }
}

TEST_F(Chests, TheWelcomeGiftReplacesAChestAndIsBookedOnlyByTheWinThatReachedItsLevel) {
    GameData::Values().PLIX_welcome_gift_level = 3;
    GameData::Values().PLIX_welcome_gift_hint_amount = 10;
    SetWins(3);
    UserData::AddOwe(true);
    EXPECT_EQ(UserData::IsThereOwe(), 10);

    // The regular level stays at 3 while the total goes from 4 to 8, so the gift must not be
    // booked again. The chest at 8 adds its 3 to the 10.
    for (int explorer = 1; explorer <= 5; ++explorer) {
        SetWins(3, explorer);
        UserData::AddOwe(false);
    }
    EXPECT_EQ(UserData::IsThereOwe(), 13) << "only the chest at eight wins";
    // Paying more than is owed stops at zero.
    UserData::RemoveOwe(20);
    EXPECT_EQ(UserData::IsThereOwe(), 0);
}

TEST(Shards, AddUpToTheAmountWithTheLargerOnesFirst) {
    // The larger shards come first, but not as large as possible: 4 becomes 2, 1, 1 and not 3, 1.
    const std::pair<int, std::vector<int>> cases[] = {{-1, {}}, {0, {}}, {2, {1, 1}}, {4, {2, 1, 1}}, {8, {3, 3, 2}}};
    for (const auto& [amount, shards] : cases) EXPECT_EQ(Shards::Split(amount), shards);
}

}  // namespace
}  // namespace Plix
