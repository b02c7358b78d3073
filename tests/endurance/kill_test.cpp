#include <algorithm>
#include <csignal>
#include <iterator>
#include <set>
#include <thread>

#include "engine/core/format.h"
#include "engine/storage/preference_file.h"
#include "player.h"
#include "support/scenario.h"
#include "support/scripts.h"

namespace Testing {
namespace {

using namespace Engine;

struct SavedGame {
    int levels;
    /// The targets found in the level in play.
    std::set<std::string> finds;
    /// Those in hand, those that are owed and the auto-hint charges.
    int hints;

    explicit SavedGame(const std::filesystem::path& file) {
        auto values = PreferenceFile(file).ReadAll();
        const auto number = [&](const char* key) {
            return std::holds_alternative<int>(values[key]) ? std::get<int>(values[key]) : 0;
        };
        const auto* found = std::get_if<std::string>(&values["PLIX_RegularSavedLevel"]);
        levels = number("PLIX_RegularLevel") + number("PLIX_ExplorerLevel");
        if (found) std::ranges::copy(SplitNonEmpty(*found, ","), std::inserter(finds, finds.end()));
        hints = number("PLIX_Hint") + number("PLIX_IsThereOwe") + number("PLIX_AutoHintCount");
    }

    /// A later level, or the same one with every find of the earlier save still in it.
    bool Keeps(const SavedGame& earlier) const {
        return levels > earlier.levels || (levels == earlier.levels && std::ranges::includes(finds, earlier.finds));
    }

    std::string Text() const {
        return Format("{} levels won, targets {} found", levels, Join({finds.begin(), finds.end()}, ","));
    }
};

/// The bot plays on while the process is killed again and again. The parameter seeds the moments.
class Killed : public Scenario, public testing::WithParamInterface<int> {
protected:
    /// Reads a copy, so that the game finds its files exactly as the kill left them.
    SavedGame LeftBehind() const {
        const TemporaryFolder copy;
        for (const char* name : {"prefs.db", "prefs.db-wal"}) {
            if (exists(Data() / name)) copy_file(Data() / name, copy.Path() / name);
        }
        return SavedGame(copy.Path() / "prefs.db");
    }

    // Without lives to lose, nothing in play takes a find back.
    const std::vector<std::string> settings{"permission.notifications=granted", "version=1.0.1",
                                            "remote.PLIX_healthV2=0"};
};

TEST_P(Killed, TheGameAlwaysStartsAgainWithAllThatItHadSaved) {
    Random dice(GetParam());
    Play(Scripts::kTutorial, {settings.front()});
    std::vector<std::string> options{"--headless", "--fast", "--script",
                                     WriteScratch("bot", Scripts::kStartBot + "wait 100000")};
    for (const std::string& setting : settings) options.insert(options.end(), {"--set", setting});

    // The bot spends hints as it plays, so they are compared only where it cannot: between the frozen game and what
    // its kill left, and over a restart. The rest only ever grows, also when the next round reopens the level that
    // the last restart left.
    SavedGame saved = LeftBehind();
    for (int round = 0; round < Rounds(4, 125) && !HasFailure(); ++round) {
        Process game(Command(options), Scratch() / "victim.txt");
        // One kill in four falls into the start, with its downloads, and the others into play.
        if (dice.Range(0, 4) > 0) {
            ASSERT_TRUE(game.WaitForOutput("Game status changed: Gameplay", 300)) << game.Output();
            // The bot wins a level in a second, so a reopened level that dropped its finds is seen here or never.
            const SavedGame opened(Data() / "prefs.db");
            EXPECT_TRUE(opened.Keeps(saved)) << saved.Text() << " at the start, " << opened.Text() << " in play";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(dice.Range(50, 1500)));
        // Frozen, so that what it had saved is read at the very moment of the kill.
        game.Freeze();
        const SavedGame seen(Data() / "prefs.db");
        game.Signal(SIGKILL);
        ASSERT_EQ(game.Wait(), 128 + SIGKILL) << game.Output();

        const SavedGame left = LeftBehind();
        EXPECT_TRUE(left.Keeps(seen)) << seen.Text() << " at the kill, " << left.Text() << " after it";
        EXPECT_GE(left.hints, seen.hints) << "hints before the kill and after it";
        EXPECT_TRUE(left.Keeps(saved)) << saved.Text() << " at its start, " << left.Text() << " after the kill";
        Play("until log \"Game status changed: MainMenu\" 60", settings);
        const SavedGame restarted = LeftBehind();
        EXPECT_EQ(restarted.Text(), left.Text());
        EXPECT_EQ(restarted.hints, left.hints);
        saved = restarted;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, Killed, testing::Range(0, 4));

}  // namespace
}  // namespace Testing
