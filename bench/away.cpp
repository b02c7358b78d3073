// What the game spends while the player has left it: nothing is drawn then, and the loop rests between its few frames.

#include "away.h"

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "engine/core/format.h"
#include "support/folders.h"
#include "support/process.h"
#include "support/scripts.h"

namespace {

using Steady = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr double kPlaySeconds = 6;
constexpr double kAwaySeconds = 10;
// Play is measured after its first moments, and the time away after the pause's own work and before the return.
constexpr double kSettling = 1.5;

/// The processor seconds per second over a spell of the run, counted from `start`.
double ProcessorRate(const Testing::Process& game, Steady::time_point start, double from, double to) {
    std::this_thread::sleep_until(start + Seconds(from));
    const double before = game.ProcessorSeconds();
    const auto measured = Steady::now();
    std::this_thread::sleep_until(start + Seconds(to));
    return (game.ProcessorSeconds() - before) / Seconds(Steady::now() - measured).count();
}

}  // namespace

std::vector<std::string> GameCommand(const std::filesystem::path& folder, const std::vector<std::string>& options) {
    std::vector<std::string> command{Testing::BuildFolder() / "vondrel",
                                     "--headless",
                                     "--data",
                                     folder / "data",
                                     "--script",
                                     folder / "script",
                                     "--set",
                                     "permission.notifications=granted"};
    command.insert(command.end(), options.begin(), options.end());
    return command;
}

ProcessorTime MeasureProcessorTimeAway(const std::string& toLevel) {
    const Testing::TemporaryFolder folder;
    const auto play = [&](const std::string& script, const std::vector<std::string>& options) {
        std::ofstream(folder.Path() / "script") << script;
        return std::make_unique<Testing::Process>(GameCommand(folder.Path(), options), folder.Path() / "output");
    };
    if (play(Testing::Scripts::kTutorial, {"--fast"})->Wait() != 0)
        throw std::runtime_error("the tutorial failed: " + Testing::ReadFile(folder.Path() / "output"));

    const std::string inPlay = "Game status changed: Gameplay";
    const auto game =
        play(toLevel + Engine::Format("wait {}\nbackground {}\nwait 1\n", kPlaySeconds, kAwaySeconds), {});
    if (!game->WaitForOutput(inPlay)) throw std::runtime_error("the level never opened");
    const auto start = Steady::now();
    ProcessorTime time;
    time.inPlay = ProcessorRate(*game, start, kSettling, kPlaySeconds);
    time.away = ProcessorRate(*game, start, kPlaySeconds + kSettling, kPlaySeconds + kAwaySeconds - kSettling / 2);
    if (const int code = game->Wait(); code != 0) throw std::runtime_error(Engine::Format("exit code {}", code));
    return time;
}
