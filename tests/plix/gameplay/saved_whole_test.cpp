// Every grant and spend, with the game ended at each frame of it and started again.
#include <functional>
#include <memory>
#include <ostream>

#include "engine/core/format.h"
#include "engine/runtime/application.h"
#include "engine/storage/preference_file.h"
#include "engine/storage/prefs.h"
#include "playing_game.h"
#include "plix/ui/ui_manager.h"
#include "support/holdings.h"

namespace Plix {
namespace {

using Engine::PreferenceFile;
using Testing::Holdings;
namespace Keys = Strings::PrefKeys;

using Settings = std::map<std::string, std::string>;
using Testing::MissionDay;

class SavedWhole;

struct Moment {
    std::string name;
    Settings settings;
    /// Preferences, before the game starts.
    std::function<void()> seed;
    /// From the main menu to the moment before the player's act.
    std::function<void(SavedWhole&)> leadUp;
    /// Decides the grant or spend, and plays on until its presentation has ended.
    std::function<void(SavedWhole&)> act;
    /// From when on the grant or spend is decided, and must be saved whole.
    std::function<bool(const SavedWhole&)> decided;
    /// Auto-hint charges leave the count one by one, each with its find.
    bool chargeByCharge = false;
};

void PrintTo(const Moment& moment, std::ostream* out) { *out << moment.name; }

class SavedWhole : public PlayingGame, public testing::WithParamInterface<Moment> {
public:
    using PlayingGame::Act;
    using PlayingGame::AwaitStatus;
    using PlayingGame::Find;
    using PlayingGame::Gameplay;
    using PlayingGame::Miss;
    using PlayingGame::Press;
    using PlayingGame::Shown;
    using PlayingGame::StartLevel;
    using PlayingGame::Win;
    using RunningEngine::Logged;
    using RunningEngine::RunSeconds;
    using RunningEngine::RunUntil;

protected:
    PreferenceFile::Values Committed() const { return PreferenceFile(dataFolder.Path() / "prefs.db").ReadAll(); }

    /// Starts the game on exactly these preferences, as it would start after a kill that left them.
    void StartOn(const PreferenceFile::Values& values) {
        Restart();
        Prefs::DeleteAll();
        for (const auto& [key, value] : values) {
            if (const auto* number = std::get_if<int>(&value)) Prefs::SetInt(key, *number);
            if (const auto* number = std::get_if<float>(&value)) Prefs::SetFloat(key, *number);
            if (const auto* text = std::get_if<std::string>(&value)) Prefs::SetString(key, *text);
        }
        Boot(GetParam().settings);
    }
};

TEST_P(SavedWhole, AGameEndedAtAnyFrameOfAGrantOrSpendHasExactlyWhatWasThereBeforeOrAfter) {
    const Moment& moment = GetParam();
    if (moment.seed) moment.seed();
    Boot(moment.settings);
    if (moment.leadUp) moment.leadUp(*this);

    // A kill leaves what the last frame committed, and every frame commits as it ends.
    const Holdings before(Committed());
    // Owned by the listener, which may be called after the test has ended.
    struct Seen {
        std::vector<std::pair<Holdings, PreferenceFile::Values>> states;
        std::vector<Holdings> onceDecided;
    };
    const auto seen = std::make_shared<Seen>();
    seen->states.emplace_back(before, Committed());
    Application::FrameEnded() += [this, seen, decided = moment.decided] {
        PreferenceFile::Values values = Committed();
        const Holdings now(values);
        if (decided && (decided(*this) || !seen->onceDecided.empty())) seen->onceDecided.push_back(now);
        if (!(now == seen->states.back().first)) seen->states.emplace_back(now, std::move(values));
    };
    moment.act(*this);
    const auto left = seen->states;
    const Holdings after = left.back().first;
    ASSERT_FALSE(after == before) << "nothing was granted or spent";
    EXPECT_TRUE(!moment.decided || !seen->onceDecided.empty()) << "never decided";
    for (const Holdings& now : seen->onceDecided) {
        ASSERT_EQ(now.Text(), after.Text()) << "in a frame after the decision";
    }

    for (const auto& [now, values] : left) {
        if (moment.chargeByCharge) {
            EXPECT_TRUE(now.SpentChargesOf(before)) << now.Text() << "\nfrom\n" << before.Text();
        } else {
            EXPECT_TRUE(now == before || now == after) << now.Text() << "\nis neither\n"
                                                       << before.Text() << "\nnor\n"
                                                       << after.Text();
        }
    }
    // Started again, the game keeps each of those, and pays nothing twice. A level with no finds, or with no lives,
    // starts afresh.
    for (const auto& [now, values] : left) {
        StartOn(values);
        StartLevel();
        Holdings expected = now;
        if (now.finds.empty() || now.mistakes >= Gameplay().LivesPerLevel()) {
            expected.mistakes = expected.usedHints = 0;
            expected.finds.clear();
        }
        EXPECT_EQ(Holdings(Committed()).Text(), expected.Text()) << "started again on " << now.Text();
        EXPECT_EQ(static_cast<int>(Gameplay().foundIndexes.size()), std::ssize(expected.finds));
    }
}

const auto kOpenMission = [](SavedWhole& game) {
    game.Press("SideMission");
    ASSERT_TRUE(game.RunUntil([&] { return game.Shown("Continue") != nullptr; }, 60));
};
const auto kPresentsTier = [](const SavedWhole& game) { return game.Shown("MissionRewards/Reward") != nullptr; };

/// The ad pays at once when it is tapped, since ads are off for this player.
std::function<bool(const SavedWhole&)> Tapped(std::string button) {
    return [button](const SavedWhole& game) { return game.Logged("Button Clicked: " + button) > 0; };
}

const Moment kMoments[] = {
    {.name = "MissionTierOfNineAutoHints",
     .settings = MissionDay(),
     .seed = [] { Prefs::SetString(Keys::SavedDailyMission, Testing::MissionOfTheDay(3, 0)); },
     .act = kOpenMission,
     .decided = kPresentsTier},
    {.name = "MissionTierOfThreeHints",
     .settings = MissionDay(),
     .seed = [] { Prefs::SetString(Keys::SavedDailyMission, Testing::MissionOfTheDay(8, 3)); },
     .act = kOpenMission,
     .decided = kPresentsTier},
    {.name = "MissionTierOfFifteenMinutesOfInfiniteLives",
     .settings = MissionDay(),
     .seed = [] { Prefs::SetString(Keys::SavedDailyMission, Testing::MissionOfTheDay(15, 8)); },
     .act = kOpenMission,
     .decided = kPresentsTier},
    {.name = "ThreeLivesForAnAd",
     .leadUp =
         [](SavedWhole& game) {
             game.StartLevel();
             game.Find(0);
             game.Find(1);
             for (int i = 0; i < 3; ++i) game.Miss();
             game.AwaitStatus(GameStatus::LevelFail);
         },
     .act =
         [](SavedWhole& game) {
             game.Press("Get3Lives");
             game.AwaitStatus(GameStatus::Gameplay);
             game.RunSeconds(0.5);
         },
     .decided = Tapped("Get3Lives")},
    {.name = "ThreeAutoHintChargesAtALevelsStart",
     .seed = [] { Prefs::SetInt(Keys::AutoHintCount, 3); },
     .act =
         [](SavedWhole& game) {
             game.StartLevel();
             ASSERT_TRUE(game.RunUntil([&] { return game.Gameplay().canClick; }));
             game.RunSeconds(0.5);
         },
     .chargeByCharge = true},
    {.name = "AChestClaimedTwiceOverForAnAd",
     .settings = {{"remote.PLIX_chest_hint_amounts", R"({"hintAmounts":[2,2]})"},
                  {"remote.PLIX_reward_multiplier", "2"}},
     .seed = [] { Testing::SaveReturningPlayer(2); },
     .leadUp =
         [](SavedWhole& game) {
             game.StartLevel();
             game.Win();
         },
     .act =
         [](SavedWhole& game) {
             game.Press("ClaimX2");
             ASSERT_TRUE(game.RunUntil([] { return UIManager::Instance()->IsPanelOpen(PanelName::Rewards); }));
             ASSERT_TRUE(game.RunUntil([] { return !UIManager::Instance()->IsPanelOpen(PanelName::Rewards); }));
         },
     .decided = Tapped("ClaimX2")},
    {.name = "AHintSpentWhileZoomedIn",
     .seed = [] { Prefs::SetInt(Keys::Hint, 1); },
     .leadUp =
         [](SavedWhole& game) {
             game.StartLevel();
             game.Act(App::Gestures::Pinch({540, 1360}, 3, 0.3f));
         },
     .act =
         [](SavedWhole& game) {
             game.Press("Hint");
             ASSERT_TRUE(game.RunUntil([&] { return game.Shown("HintRing") != nullptr; }));
             game.RunSeconds(0.5);
         },
     .decided = [](const SavedWhole& game) { return game.Shown("HintRing") != nullptr; }},
};

INSTANTIATE_TEST_SUITE_P(Moments, SavedWhole, testing::ValuesIn(kMoments),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace Plix
