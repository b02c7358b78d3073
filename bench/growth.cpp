// Lets the bot win levels in this process, and after 20 of them and after 200 or up to a round of the replayed list
// more measures the memory that the game holds and the time of a drawn frame of a level in play. Prints "After LEVELS
// levels, at LEVEL: MEGABYTES MB, MILLISECONDS ms".

#include <algorithm>
#include <chrono>
#include <fstream>
#include <optional>

#include <fmt/core.h>
#include <unistd.h>

#include "engine/render/display.h"
#include "engine/runtime/application.h"
#include "plix/admin/penguin.h"
#include "plix/gameplay/game_manager.h"
#include "plix/level/list/level_list_mechanism.h"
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
/// Two seconds of play, so that a few frames that other work on the machine delays do not move the median.
constexpr int kDrawnFrames = 120;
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

/// Frames of play, each drawn and waited for as the frame loop draws them.
double MedianDrawnFrame() {
    const auto drawnFrame = [] { Application::RunFrame([] { Display::Get().DrawFrame(); }); };
    for (int i = 0; i < kWarmingFrames; ++i) drawnFrame();
    std::vector<double> frames;
    for (int i = 0; i < kDrawnFrames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        drawnFrame();
        frames.push_back(Milliseconds(std::chrono::steady_clock::now() - start).count());
    }
    std::ranges::nth_element(frames, frames.begin() + kDrawnFrames / 2);
    return frames[kDrawnFrames / 2];
}

bool HasStatus(GameStatus status) { return Plix::GameManager::Instance()->gameStatus == status; }

/// The entry of the level list in play, less the items chosen for it. The replayed list takes a level's count of items,
/// its complexity and its mirroring from its place in the list, so one level at two places draws different pictures,
/// the harbour 107 things at one and 137 at the other. At the same place in a later round it is the same picture with
/// as many items to find; only which ones differs, since each round chooses its own.
LevelInfo EntryInPlay() {
    LevelInfo entry = LevelListMechanism::Instance()->GetCurrentLevelInfo();
    entry.indexes.clear();
    return entry;
}

class Growth : public RunningGame {
protected:
    static bool BotWorks() { return Shown("Penguin")->GetComponent<Plix::Penguin>()->IsAutoSkipping(); }
};

TEST_F(Growth, AfterLevelsOfTheBot) {
    SaveReturningPlayer(1);
    // The bot comes with a test build.
    Boot({{"version", "1.0.1"}, {"server.latency", "0"}});
    RunSeconds(2);
    TapObject("Penguin");
    int won = 0;
    std::optional<LevelInfo> firstEntry;
    for (const int levels : {20, 200}) {
        // A frame's time depends much on the picture, so the second measure plays on to the entry of the first, which
        // comes round again within one round of the replayed list.
        while (won < levels || (firstEntry && EntryInPlay() != *firstEntry)) {
            ASSERT_LT(won, levels + LevelListMechanism::Instance()->explorerLevelList.Count())
                << "the entry did not come round";
            ASSERT_TRUE(RunUntil([] { return HasStatus(GameStatus::LevelSuccess); }, kPatiencePerLevel)) << won;
            ++won;
            ASSERT_TRUE(RunUntil([] { return HasStatus(GameStatus::Gameplay); }, kPatiencePerLevel)) << won;
            // The fixture keeps every line logged, which is no memory of the game's.
            consoleLines.clear();
        }
        if (!firstEntry) firstEntry = EntryInPlay();
        // The bot rests while the frames are drawn: its finds, and a win among the frames, would draw other pictures.
        TapObject("Penguin");
        ASSERT_FALSE(BotWorks());
        // Once the level has settled, so that no upload or entrance falls among the drawn frames.
        RunSeconds(kSettling);
        // Drawn before the memory is read, since the first drawing makes what every later one keeps, which a run that
        // draws only when asked to has not made before.
        const double frame = MedianDrawnFrame();
        fmt::print("After {} levels, at {}: {:.1f} MB, {:.3f} ms\n", won, EntryInPlay().levelID, ResidentMegabytes(),
                   frame);
        std::fflush(stdout);
        TapObject("Penguin");
        ASSERT_TRUE(RunUntil(BotWorks));
    }
}

}  // namespace
}  // namespace Testing
