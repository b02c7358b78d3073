// Lets the bot win levels in this process, and after 20 and after 200 of them measures the memory that the game holds
// and the time of a drawn frame of its play. Prints "After LEVELS levels: MEGABYTES MB, MILLISECONDS ms".

#include <algorithm>
#include <chrono>
#include <fstream>

#include <fmt/core.h>
#include <unistd.h>

#include "engine/render/camera.h"
#include "engine/runtime/application.h"
#include "plix/gameplay/game_manager.h"
#include "support/running_game.h"

namespace Testing {
namespace {

using namespace Engine;
using Plix::GameStatus;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr int kDrawnFrames = 30;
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

/// Frames of play drawn as the frame loop would draw them, each waited for by taking its picture.
double MedianDrawnFrame() {
    std::vector<double> frames;
    for (int i = 0; i < kDrawnFrames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        Application::RunFrame([] { CaptureScreen(); });
        frames.push_back(Milliseconds(std::chrono::steady_clock::now() - start).count());
    }
    std::ranges::nth_element(frames, frames.begin() + kDrawnFrames / 2);
    return frames[kDrawnFrames / 2];
}

bool HasStatus(GameStatus status) { return Plix::GameManager::Instance()->gameStatus == status; }

class Growth : public RunningGame {};

TEST_F(Growth, AfterLevelsOfTheBot) {
    SaveReturningPlayer(1);
    // The bot comes with a test build.
    Boot({{"version", "1.0.1"}, {"server.latency", "0"}});
    RunSeconds(2);
    TapObject("Penguin");
    int won = 0;
    for (const int levels : {20, 200}) {
        for (; won < levels; ++won) {
            ASSERT_TRUE(RunUntil([] { return HasStatus(GameStatus::LevelSuccess); }, kPatiencePerLevel)) << won;
            ASSERT_TRUE(RunUntil([] { return !HasStatus(GameStatus::LevelSuccess); }, kPatiencePerLevel)) << won;
            // The fixture keeps every line logged, which is no memory of the game's.
            consoleLines.clear();
        }
        // Into the next level, once it has settled, so that no upload or entrance falls among the drawn frames.
        ASSERT_TRUE(RunUntil([] { return HasStatus(GameStatus::Gameplay); }, kPatiencePerLevel)) << won;
        RunSeconds(kSettling);
        fmt::print("After {} levels: {:.1f} MB, {:.3f} ms\n", levels, ResidentMegabytes(), MedianDrawnFrame());
        std::fflush(stdout);
    }
}

}  // namespace
}  // namespace Testing
