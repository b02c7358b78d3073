// Measures the built game against the floor, and prints each figure beside its goal.

#include <algorithm>
#include <chrono>
#include <fstream>

#include <fmt/core.h>

#include "engine/core/format.h"
#include "plix/services/preload_manager.h"
#include "plix/ui/base/ui_transition.h"
#include "support/folders.h"
#include "support/process.h"
#include "support/scripts.h"

namespace {

using namespace Engine;
using Testing::Process;
using Steady = std::chrono::steady_clock;

const std::string kToMenu = "until log \"Game status changed: MainMenu\" 60\n";
const std::string kToLevel = kToMenu + "tap RegularPlay\nuntil log \"Game status changed: Gameplay\"\n";
constexpr double kFramesPerSecond = 60;

/// What every later start spends on its way to the main menu whatever the machine: the first look at the loaded main
/// scene, the frame before the splash closes, the splash's logo moving to the menu's, and the menu's entrance.
constexpr double kFixedStartWaits = Plix::PreloadManager::kPollInterval + 1.0 / Plix::PreloadManager::kFrameRate +
                                    Plix::PreloadManager::kLogoMove + Plix::UITransition::TransitionTime;

struct Frame {
    double logic;
    double total;
    double drawCalls;
};
using Frames = std::vector<Frame>;

double Quantile(Frames frames, double Frame::* figure, double share) {
    std::ranges::sort(frames, {}, figure);
    return frames.at(static_cast<std::size_t>(share * static_cast<double>(frames.size() - 1))).*figure;
}

double SecondsSince(Steady::time_point start) { return std::chrono::duration<double>(Steady::now() - start).count(); }

struct Measured {
    /// Until the line that was waited for.
    double seconds = 0;
    double peakMegabytes = 0;
    std::string output;
    Frames frames;

    /// The frames that ended the run, and together lasted that long.
    Frames Last(double length) const {
        Frames last;
        for (auto frame = frames.rbegin(); frame != frames.rend() && length > 0; ++frame) {
            length -= std::max(frame->total / 1000, 1 / kFramesPerSecond);
            last.push_back(*frame);
        }
        return last;
    }
};

/// One installation of the game, past its tutorial.
class Bench {
public:
    Bench() { Game(Testing::Scripts::kTutorial, {"--fast"}); }

    Measured Run(const std::vector<std::string>& command, const std::string& awaitedLine) {
        const auto start = Steady::now();
        Process process(command, _folder.Path() / "output");
        process.WaitForOutput(awaitedLine);
        const double seconds = SecondsSince(start);
        if (process.Wait() != 0) throw std::runtime_error(process.Output());
        return {seconds, process.PeakMegabytes(), process.Output()};
    }

    Measured Game(const std::string& script, const std::vector<std::string>& options = {},
                  const std::string& awaitedLine = "") {
        const std::string folder = _folder.Path();
        std::ofstream(folder + "/script") << script;
        std::vector<std::string> command{Testing::BuildFolder() / "vondrel",
                                         "--headless",
                                         "--data",
                                         folder + "/data",
                                         "--script",
                                         folder + "/script",
                                         "--frames",
                                         folder + "/frames",
                                         "--set",
                                         "permission.notifications=granted"};
        command.insert(command.end(), options.begin(), options.end());
        Measured measured = Run(command, awaitedLine);
        for (const std::string& line : SplitNonEmpty(Testing::ReadFile(folder + "/frames"), "\n")) {
            const auto cells = Split(line, ",");
            const auto number = [&](std::size_t column) { return ParseDouble(cells.at(column)).value_or(0); };
            measured.frames.push_back({number(1), number(1) + number(2), number(3)});
        }
        return measured;
    }

private:
    Testing::TemporaryFolder _folder;
};

void Print(std::string_view figure, double value, std::string_view unit, double goal) {
    fmt::print("{:52} {:9.2f} {:5} goal {:8.2f}  {}\n", figure, value, unit, goal, value <= goal ? "" : "over");
}

/// Lets the bot win that many levels on the virtual clock, and draws the last.
Measured AfterLevels(int count) {
    std::string script = Testing::Scripts::kStartBot;
    for (int i = 0; i < count; ++i)
        script += "until log \"Game status changed: LevelSuccess\" 300\nscreenshot /dev/null\n";
    return Bench().Game(script, {"--fast", "--set", "version=1.0.1", "--set", "server.latency=0"});
}

/// The frames between the one that reads a touch and the first picture that shows it, for each button that it tries.
void PrintTouches(Bench& bench) {
    const Measured touches = bench.Run({Testing::BuildFolder() / "bench_touch"}, "Touch Hint");
    for (const std::string& line : SplitNonEmpty(touches.output, "\n")) {
        if (!line.starts_with("Touch ")) continue;
        const auto parts = Split(line.substr(std::string_view("Touch ").size()), ": ");
        Print("Touch to visible response, " + parts.at(0), ParseDouble(parts.at(1)).value(), "frames", 0);
    }
}

void PrintGrowth() {
    const Measured early = AfterLevels(20);
    const Measured late = AfterLevels(200);
    const auto logic = [](const Measured& run) { return Quantile(run.Last(120), &Frame::logic, 0.5); };
    Print("Peak memory over 200 levels of the bot, against 20", 100 * late.peakMegabytes / early.peakMegabytes, "%",
          105);
    Print("Logic per frame after 200 levels, against 20", 100 * logic(late) / logic(early), "%", 105);
}

}  // namespace

int main() {
    Bench bench;
    const Measured floor = bench.Run({Testing::BuildFolder() / "bench_floor"}, "first frame");
    const double floorFrame = ParseDouble(SplitNonEmpty(floor.output, "\n").back()).value();
    fmt::print("Floor: {:.2f} ms a frame, first frame at {:.2f} s, {:.0f} MB\n\n", floorFrame, floor.seconds,
               floor.peakMegabytes);

    const Measured panning =
        bench.Game(kToLevel + "wait 2\npinch 540 1000 2.5 0.6\ndrag 300 800 800 1300 2\ndrag 800 1300 300 800 2");
    const double median = Quantile(panning.Last(4), &Frame::total, 0.5);
    Print("Median frame while panning a zoomed level", median, "ms", 1.5 * floorFrame);
    Print("Median logic per frame in play", Quantile(panning.Last(4), &Frame::logic, 0.5), "ms", 0.03 * floorFrame);
    Print("Most draw calls in play", Quantile(panning.Last(4), &Frame::drawCalls, 1), "", 20);

    const Measured opening = bench.Game(kToLevel + "wait 3");
    Print("Worst frame while the next level opens", Quantile(opening.Last(3), &Frame::total, 1), "ms", 3 * median);
    const Measured finding = bench.Game(kToLevel + "wait 3\ntap Collider\nwait 1.5");
    Print("Worst frame at a find", Quantile(finding.Last(1.6), &Frame::total, 1), "ms", 3 * median);
    PrintTouches(bench);

    const Measured start = bench.Game(kToMenu, {}, "Game status changed: MainMenu");
    Print("Later start to a main menu that takes a tap", start.seconds, "s", 3 * floor.seconds + kFixedStartWaits);
    fmt::print("{:52} {:9.2f} s\n", "  of its goal, the boot's fixed waits", kFixedStartWaits);
    Print("Peak memory", panning.peakMegabytes, "MB", floor.peakMegabytes + 150);
    PrintGrowth();
}
