// Lets the bot win levels in this process, and after 20 of them, or after 200 or up to a round of the replayed list
// more, measures the memory that the game holds and the time of a drawn frame of a level in play. Prints "After LEVELS
// levels, at LEVEL: MEGABYTES MB, MILLISECONDS ms, CALLS draw calls", and then "Spells after LEVELS levels:" with the
// median of each spell of frames, in milliseconds, which the figure sets against the other count's spell beside it.
//
// The device draws on a thread for each core, so a frame waits for whichever of them other programs on the machine hold
// up, and their load comes and goes: two measures minutes apart in one process can meet a quiet machine and a busy one.
// So the two counts of levels play in two processes side by side, and once both are there they take turns at their
// frames, a spell each, in a folder that GROWTH_TURNS names. Without it each measures on its own.

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <thread>

#include <fmt/core.h>
#include <fmt/ranges.h>
#include <unistd.h>

#include "engine/render/display.h"
#include "engine/runtime/application.h"
#include "plix/admin/penguin.h"
#include "plix/gameplay/game_manager.h"
#include "plix/gameplay/gameplay_manager.h"
#include "plix/level/list/level_list_mechanism.h"
#include "plix/ui/ui_manager.h"
#include "support/running_game.h"

namespace Testing {
namespace {

using namespace Engine;
using Plix::GameStatus;
using Plix::LevelInfo;
using Plix::LevelListMechanism;
using Milliseconds = std::chrono::duration<double, std::milli>;

/// Enough for a drawing's work to pass that only the first one does: the screen's target, glyphs, the device's
/// programs.
constexpr int kWarmingFrames = 10;
/// Two seconds of play a spell, so that a few frames that other work on the machine delays do not move the median.
constexpr int kDrawnFrames = 120;
/// The spells of frames of each count of levels, which take turns with the other's.
constexpr int kSpells = 8;
/// In real seconds, for the other to come to its first turn: it plays 180 levels more.
constexpr double kPatienceForTurn = 20 * 60;
/// On the virtual clock; the bot takes far less for a level.
constexpr double kPatiencePerLevel = 300;
constexpr double kSettling = 2;

double ResidentMegabytes() {
    // The second number is the resident size in pages.
    std::ifstream pages("/proc/self/statm");
    double total = 0;
    double resident = 0;
    pages >> total >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}

/// The turns of two processes at their spells of frames, one file for each spell that has ended. The one with more
/// levels goes first, since the other is there long before it, and then they go in pairs, ABBA, so that neither always
/// draws straight after the other.
class Turns {
public:
    explicit Turns(bool first) : _first(first) {
        if (const char* folder = std::getenv("GROWTH_TURNS")) _folder = folder;
    }

    /// Waits until the turn before this spell's has ended. False when it takes too long.
    [[nodiscard]] bool Await(int spell) const {
        const int turn = Turn(spell);
        if (_folder.empty() || turn == 0) return true;
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(kPatienceForTurn);
        while (!std::filesystem::exists(Ended(turn - 1))) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    void End(int spell) const {
        if (!_folder.empty()) std::ofstream(Ended(Turn(spell)));
    }

private:
    int Turn(int spell) const { return 2 * spell + ((spell % 2 == 1) == _first ? 1 : 0); }
    std::filesystem::path Ended(int turn) const { return _folder / std::to_string(turn); }

    std::filesystem::path _folder;
    bool _first;
};

/// Gives the number of draw calls.
int DrawnFrame() {
    int calls = 0;
    Application::RunFrame([&] { calls = Display::Get().DrawFrame(); });
    return calls;
}

double Median(std::vector<double> values) {
    std::ranges::nth_element(values, values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2));
    return values[values.size() / 2];
}

struct DrawnFrames {
    double median = 0;
    std::vector<double> spellMedians;
    int drawCalls = 0;
};

/// Frames of play, each drawn and waited for as the frame loop draws them, timed in spells at this process's turns.
/// Throws when the picture changes among them, which shows in its draw calls.
DrawnFrames DrawFrames(const Turns& turns) {
    DrawnFrames drawn;
    for (int i = 0; i < kWarmingFrames; ++i) drawn.drawCalls = DrawnFrame();
    std::vector<double> frames;
    for (int spell = 0; spell < kSpells; ++spell) {
        if (!turns.Await(spell)) throw std::runtime_error("the other count of levels never took its turn");
        std::vector<double> spellFrames;
        for (int i = 0; i < kDrawnFrames; ++i) {
            const auto start = std::chrono::steady_clock::now();
            const int calls = DrawnFrame();
            spellFrames.push_back(Milliseconds(std::chrono::steady_clock::now() - start).count());
            if (calls != drawn.drawCalls)
                throw std::runtime_error(fmt::format("a frame made {} draw calls, not {}", calls, drawn.drawCalls));
        }
        turns.End(spell);
        drawn.spellMedians.push_back(Median(spellFrames));
        frames.insert(frames.end(), spellFrames.begin(), spellFrames.end());
    }
    drawn.median = Median(frames);
    return drawn;
}

bool HasStatus(GameStatus status) { return Plix::GameManager::Instance()->gameStatus == status; }

/// The level as it opened, with no item found and no hint showing, and nothing over it.
void ExpectUntouchedPlay() {
    const Plix::GameplayManager& gameplay = *Plix::GameplayManager::Instance();
    const Plix::UIManager& ui = *Plix::UIManager::Instance();
    EXPECT_TRUE(HasStatus(GameStatus::Gameplay));
    EXPECT_EQ(gameplay.GetFoundHOCount(), 0);
    EXPECT_FALSE(gameplay.IsHintActive());
    EXPECT_EQ(ui.GetActivePopup(), Plix::PopupName::None);
    EXPECT_TRUE(ui.activePanels.empty()) << ui.GetActivePanelsAsString();
}

/// The entry of the level list in play, less the items chosen for it. The replayed list takes a level's count of items,
/// its complexity and its mirroring from its place in the list, so one level at two places draws different pictures,
/// the harbour 107 things at one and 137 at the other. At the same place in a later round it is the same picture with
/// as many items to find; only which ones differs, since each round chooses its own.
LevelInfo EntryInPlay() {
    LevelInfo entry = LevelListMechanism::Instance()->GetCurrentLevelInfo();
    entry.indexes.clear();
    return entry;
}

/// The parameter is the count of levels to measure after.
class Growth : public RunningGame, public testing::WithParamInterface<int> {
protected:
    static Plix::Penguin& Bot() { return *Shown("Penguin")->GetComponent<Plix::Penguin>(); }

    /// Lets the bot win levels until it has won that many in all, and then until that entry comes next. Each ends at a
    /// level end, where the entry in play is already the next level's.
    void WinUntil(int levels, const std::optional<LevelInfo>& entry = {}) {
        while (_won < levels || (entry && EntryInPlay() != *entry)) {
            ASSERT_LT(_won, levels + LevelListMechanism::Instance()->explorerLevelList.Count())
                << "the entry did not come round";
            ASSERT_TRUE(RunUntil([] { return !HasStatus(GameStatus::LevelSuccess); }, kPatiencePerLevel)) << _won;
            ASSERT_TRUE(RunUntil([] { return HasStatus(GameStatus::LevelSuccess); }, kPatiencePerLevel)) << _won;
            ++_won;
            // The fixture keeps every line logged, which is no memory of the game's.
            consoleLines.clear();
        }
    }

    /// Lets the bot leave the level end, and stops it before the next level is in play: a step of it there finds an
    /// item, and one in about fifteen also asks for a hint, whose veil then darkens the picture while the bot rests.
    void PlayNextUntouched() {
        ASSERT_TRUE(RunUntil([] { return !HasStatus(GameStatus::LevelSuccess); }, kPatiencePerLevel));
        Bot().AutoSkipOnClick();
        ASSERT_FALSE(Bot().IsAutoSkipping());
        ASSERT_TRUE(RunUntil([] { return HasStatus(GameStatus::Gameplay); }, kPatiencePerLevel));
    }

    int _won = 0;
};

TEST_P(Growth, AfterLevelsOfTheBot) {
    constexpr int kFewest = 20;
    SaveReturningPlayer(1);
    // The bot comes with a test build.
    Boot({{"version", "1.0.1"}, {"server.latency", "0"}});
    RunSeconds(2);
    TapObject("Penguin");
    ASSERT_NO_FATAL_FAILURE(WinUntil(kFewest));
    // A frame's time depends much on the picture, so a later count plays on to the entry that comes after the fewest,
    // which comes round again within one round of the replayed list.
    const LevelInfo entry = EntryInPlay();
    ASSERT_NO_FATAL_FAILURE(WinUntil(GetParam(), entry));
    // The bot rests while the frames are drawn: its finds, and a win among the frames, would draw other pictures.
    ASSERT_NO_FATAL_FAILURE(PlayNextUntouched());
    ASSERT_EQ(EntryInPlay(), entry);
    // Once the level has settled, so that no upload or entrance falls among the drawn frames.
    RunSeconds(kSettling);
    ExpectUntouchedPlay();
    // Drawn before the memory is read, since the first drawing makes what every later one keeps, which a run that draws
    // only when asked to has not made before.
    const DrawnFrames drawn = DrawFrames(Turns(GetParam() > kFewest));
    ExpectUntouchedPlay();
    fmt::print("After {} levels, at {}: {:.1f} MB, {:.3f} ms, {} draw calls\n", _won, entry.levelID,
               ResidentMegabytes(), drawn.median, drawn.drawCalls);
    fmt::print("Spells after {} levels: {:.3f} ms\n", _won, fmt::join(drawn.spellMedians, " "));
}

INSTANTIATE_TEST_SUITE_P(Levels, Growth, testing::Values(20, 200));

}  // namespace
}  // namespace Testing
