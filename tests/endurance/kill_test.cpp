#include <algorithm>
#include <csignal>
#include <functional>
#include <iterator>
#include <set>
#include <thread>

#include "engine/core/format.h"
#include "engine/storage/preference_file.h"
#include "player.h"
#include "support/holdings.h"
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

// The pictures keep their bottom left corner empty; "Collider" is the hit area of the first target that is left.
const std::string kMenu = "until log \"Game status changed: MainMenu\" 60\nwait 1\n";
const std::string kPlaying = "until log \"Game status changed: Gameplay\"\nwait 0.6\n";
const std::string kLevel = kMenu + "tap RegularPlay\n" + kPlaying;
const std::string kFind = "tap Collider\nwait 0.2\n";
const std::string kMiss = "tap 26 1794\nwait 0.7\n";
const std::string kWatchAd = "until object SampleAd\ntap AdClose\n";

/// A grant or a spend, driven as a player would, and how long after the act its presentation lasts.
struct Grant {
    std::string name;
    PreferenceFile::Values seed;
    std::vector<std::string> settings;
    std::string leadUp;
    std::string act;
    float seconds;
    /// Auto-hint charges leave the count one by one, each with its find.
    bool chargeByCharge = false;
};

void PrintTo(const Grant& grant, std::ostream* out) { *out << grant.name; }

std::vector<std::string> MissionSettings() {
    std::vector<std::string> settings;
    for (const auto& [key, value] : MissionDay()) settings.push_back(key + "=" + value);
    return settings;
}

/// The game killed at random moments of a grant or a spend, and started again.
class KilledDuringAGrant : public Scenario, public testing::WithParamInterface<Grant> {
protected:
    /// The player's preferences as the kill `seconds` after the act left them; no act at all for a negative time.
    Holdings KilledAfter(double seconds) {
        std::filesystem::remove_all(Data());
        std::filesystem::create_directories(Data());
        PreferenceFile::Values seed = GetParam().seed;
        seed.emplace("PLIX_AllVersions", "1.0");
        seed.emplace("PLIX_IsOweTutorialShown", 1);
        seed.emplace("PLIX_IsMissionTutorialShown", 1);
        PreferenceFile(Data() / "prefs.db").Commit(seed);
        const std::string act = seconds < 0 ? "" : GetParam().act + Format("wait {}\n", seconds);
        Play(GetParam().leadUp + act + "kill\n", Settings());
        return Holdings(PreferenceFile(Data() / "prefs.db").ReadAll());
    }

    std::vector<std::string> Settings() const {
        std::vector<std::string> settings = GetParam().settings;
        settings.emplace_back("permission.notifications=granted");
        return settings;
    }
};

TEST_P(KilledDuringAGrant, LeavesExactlyWhatWasThereBeforeOrAfterAndTheRestartKeepsIt) {
    const Grant& grant = GetParam();
    const Holdings before = KilledAfter(-1);
    const Holdings after = KilledAfter(grant.seconds + 1);
    ASSERT_FALSE(before == after) << "nothing was granted or spent";
    Random dice(std::hash<std::string>{}(grant.name));
    for (int round = 0; round < Rounds(3, 30) && !HasFailure(); ++round) {
        const float moment = dice.Range(0.0f, grant.seconds);
        const Holdings left = KilledAfter(moment);
        if (grant.chargeByCharge) {
            EXPECT_TRUE(left.SpentChargesOf(before)) << moment << " s in: " << left.Text();
        } else {
            EXPECT_TRUE(left == before || left == after) << moment << " s in: " << left.Text() << "\nis neither\n"
                                                         << before.Text() << "\nnor\n"
                                                         << after.Text();
        }
        Play(kMenu + "kill\n", Settings());
        EXPECT_EQ(Holdings(PreferenceFile(Data() / "prefs.db").ReadAll()).Text(), left.Text()) << "after the restart";
    }
}

const std::string kOpenMission = kMenu + "wait 2\n";
// As many as the third level has targets.
const std::string kTenFinds = [] {
    std::string finds;
    for (int i = 0; i < 10; ++i) finds += kFind;
    return finds;
}();

INSTANTIATE_TEST_SUITE_P(
    Grants, KilledDuringAGrant,
    testing::Values(Grant{.name = "MissionTierOfNineAutoHints",
                          .seed = {{"PLIX_RegularLevel", 3}, {"PLIX_SavedDailyMission", MissionOfTheDay(3, 0)}},
                          .settings = MissionSettings(),
                          .leadUp = kOpenMission,
                          .act = "tap SideMission\n",
                          .seconds = 8},
                    Grant{.name = "MissionTierOfThreeHints",
                          .seed = {{"PLIX_RegularLevel", 3}, {"PLIX_SavedDailyMission", MissionOfTheDay(8, 3)}},
                          .settings = MissionSettings(),
                          .leadUp = kOpenMission,
                          .act = "tap SideMission\n",
                          .seconds = 8},
                    Grant{.name = "MissionTierOfFifteenMinutesOfInfiniteLives",
                          .seed = {{"PLIX_RegularLevel", 3}, {"PLIX_SavedDailyMission", MissionOfTheDay(15, 8)}},
                          .settings = MissionSettings(),
                          .leadUp = kOpenMission,
                          .act = "tap SideMission\n",
                          .seconds = 8},
                    Grant{.name = "ThreeLivesForAnAd",
                          .seed = {{"PLIX_RegularLevel", 3}},
                          .leadUp = kLevel + kFind + kFind + kMiss + kMiss + kMiss +
                                    "until log \"Popup opened: Fail\"\n" + "tap Get3Lives\nuntil object SampleAd\n",
                          .act = "tap AdClose\n",
                          .seconds = 2.5},
                    Grant{.name = "ThreeAutoHintChargesAtALevelsStart",
                          .seed = {{"PLIX_RegularLevel", 3}, {"PLIX_AutoHintCount", 3}},
                          .leadUp = kMenu,
                          .act = "tap RegularPlay\n",
                          .seconds = 7,
                          .chargeByCharge = true},
                    Grant{.name = "AChestClaimedTwiceOverForAnAd",
                          .seed = {{"PLIX_RegularLevel", 2}},
                          .leadUp = kLevel + kTenFinds + "until log \"Panel opened: Rewards\" 60\n",
                          .act = "until object ClaimX2\nwait 1\ntap ClaimX2\n" + kWatchAd,
                          .seconds = 4},
                    Grant{.name = "AHintSpentWhileZoomedIn",
                          .seed = {{"PLIX_RegularLevel", 3}, {"PLIX_Hint", 1}},
                          .leadUp = kLevel + "pinch 540 1000 4 0.5\nwait 0.5\n",
                          .act = "tap Hint\n",
                          .seconds = 1.5}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace Testing
