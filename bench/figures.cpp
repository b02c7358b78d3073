// Measures the built game against the floor, and prints each figure beside its goal.

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <ranges>
#include <thread>

#include <fmt/core.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include "away.h"
#include "engine/core/format.h"
#include "frame_log.h"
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
// The menu comes before the level has opened on a slow machine; until then Play says "Loading" in its small text, and a
// tap on it shows a popup in place of the level.
const std::string kToLevel =
    kToMenu + "until object RegularPlay/Big 60\ntap RegularPlay\nuntil log \"Game status changed: Gameplay\"\n";
constexpr double kFramesPerSecond = 60;
/// The machine's load comes and goes, and with it the time of a frame, the floor's too: each figure of a run is taken
/// this many times, the floor in turns with the panning that its goals follow, and the median goes against the goal.
/// A single slow frame that the machine causes is then one run's worst frame, not the figure.
constexpr int kTurns = 3;

/// After the tutorial the player is on the second level, which has this many items and whose win brings the welcome
/// gift; the third comes next.
constexpr int kSecondLevelTargets = 8;
const std::string kThirdLevel = "markt";
// The level end's buttons take taps again a moment after the gift's rewards panel has closed.
const std::string kCollectTheGift =
    "until log \"Popup opened: WelcomeGift\" 20\ntap Collect\nuntil log \"Panel closed: Rewards\"\nwait 1\n";
/// Long enough for play to start before the third level's bundle comes.
constexpr double kBundleLatency = 3;

std::string Times(int count, const std::string& lines) {
    std::string script;
    for (int i = 0; i < count; ++i) script += lines;
    return script;
}

/// What every later start spends on its way to the main menu whatever the machine: two polls of the consent wait, the
/// first look at the loaded main scene, the frame before the splash closes, the splash's logo moving to the menu's, and
/// the menu's entrance. The consent is never done at the wait's first test, since its flow takes a frame at least, nor
/// at its second: the cloud read that the framework starts just before the splash holds the consent back for a poll
/// of its own, because the phone's answer comes no sooner than the next frame.
constexpr int kConsentPolls = 2;
constexpr double kFixedStartWaits = (kConsentPolls + 1) * Plix::PreloadManager::kPollInterval +
                                    1.0 / Plix::PreloadManager::kFrameRate + Plix::PreloadManager::kLogoMove +
                                    Plix::UITransition::TransitionTime;

double SecondsSince(Steady::time_point start) { return std::chrono::duration<double>(Steady::now() - start).count(); }

/// A line of the output to wait for before the run is measured, and how long to wait for it in real seconds.
struct Awaited {
    std::string line;
    double patience = 60;
};

struct Measured {
    /// Until the line that was waited for.
    double seconds = 0;
    /// From the start until the program ended.
    double totalSeconds = 0;
    double peakMegabytes = 0;
    int exitCode = 0;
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

    /// The frames from the one in which the script went past that line to the end of the script.
    Frames After(int scriptLine) const {
        Frames after;
        std::ranges::copy_if(frames, std::back_inserter(after),
                             [&](const Frame& frame) { return frame.scriptLine > scriptLine; });
        if (after.empty()) throw std::runtime_error(Format("no frame came after line {} of the script", scriptLine));
        return after;
    }
};

/// The number of the script's last line that holds the text.
int LineOf(const std::string& script, std::string_view text) {
    const auto lines = Split(script, "\n");
    for (std::size_t line = lines.size(); line > 0; --line)
        if (Contains(lines[line - 1], text)) return static_cast<int>(line);
    throw std::logic_error(Format("the script has no line with {}", text));
}

/// The most that any run of the game reached.
struct Extremes {
    double peakMegabytes = 0;
    double drawCalls = 0;

    void Add(const Measured& run) {
        peakMegabytes = std::max(peakMegabytes, run.peakMegabytes);
        for (const Frame& frame : run.frames) drawCalls = std::max(drawCalls, frame.drawCalls);
    }
};

/// Why a run failed: the game's complaint, such as the script's line that failed, or else its last line.
std::string Ending(const std::string& output) {
    const auto lines = SplitNonEmpty(output, "\n");
    const auto complaint =
        std::ranges::find_if(lines, [](const std::string& line) { return line.starts_with("vondrel: "); });
    if (complaint != lines.end()) return *complaint;
    return lines.empty() ? "no output" : lines.back();
}

/// Runs a program to its end, and measures it, whatever its exit code. Its output goes to that file.
Measured RunToItsEnd(const std::vector<std::string>& command, const Awaited& awaited,
                     const std::filesystem::path& output) {
    const auto start = Steady::now();
    Process process(command, output);
    if (!process.WaitForOutput(awaited.line, awaited.patience))
        throw std::runtime_error(Format("\"{}\" never came: {}", awaited.line, Ending(process.Output())));
    Measured measured{.seconds = SecondsSince(start)};
    measured.exitCode = process.Wait();
    measured.totalSeconds = SecondsSince(start);
    measured.peakMegabytes = process.PeakMegabytes();
    measured.output = process.Output();
    return measured;
}

/// Runs a program to its end, and measures it; a run that fails throws. Its output goes to that file.
Measured RunProgram(const std::vector<std::string>& command, const Awaited& awaited,
                    const std::filesystem::path& output) {
    Measured measured = RunToItsEnd(command, awaited, output);
    if (measured.exitCode != 0)
        throw std::runtime_error(Format("exit code {}: {}", measured.exitCode, Ending(measured.output)));
    return measured;
}

/// The game's command line for a run of the script in the folder, which writes its frames there too.
std::vector<std::string> GameWithFrames(const std::filesystem::path& folder, const std::vector<std::string>& options) {
    std::vector<std::string> command = GameCommand(folder, {"--frames", folder / "frames"});
    command.insert(command.end(), options.begin(), options.end());
    return command;
}

/// One installation of the game, past its tutorial.
class Bench {
public:
    explicit Bench(Extremes& extremes) : _extremes(extremes) { Game(Testing::Scripts::kTutorial, {"--fast"}); }

    Measured Run(const std::vector<std::string>& command, const Awaited& awaited) {
        return RunProgram(command, awaited, _folder.Path() / "output");
    }
    /// Whatever its exit code.
    Measured RunEvenIfItFails(const std::vector<std::string>& command) {
        return RunToItsEnd(command, {}, _folder.Path() / "output");
    }

    Measured Game(const std::string& script, const std::vector<std::string>& options = {},
                  const Awaited& awaited = {}) {
        std::ofstream(_folder.Path() / "script") << script;
        Measured measured = Run(GameWithFrames(_folder.Path(), options), awaited);
        measured.frames = ReadFrames(_folder.Path() / "frames");
        _extremes.Add(measured);
        return measured;
    }

    std::filesystem::path Bundle(const std::string& levelID) const {
        return _folder.Path() / "data/files/project/production/levels/bundles" / (levelID + ".bundle");
    }

private:
    Testing::TemporaryFolder _folder;
    Extremes& _extremes;
};

void Print(std::string_view figure, double value, std::string_view unit, double goal) {
    fmt::print("{:52} {:9.2f} {:5} goal {:8.2f}  {}\n", figure, value, unit, goal, value <= goal ? "" : "over");
}

/// Of an even count, halfway between the two middle values, so that the figure of the growth measure's eight turns
/// leans neither way.
double Median(std::vector<double> values) {
    std::ranges::sort(values);
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values.at(middle) : (values.at(middle - 1) + values.at(middle)) / 2;
}

/// For a figure taken in several runs: what is judged of them against the goal, and then each run's.
void PrintRuns(std::string_view figure, double judged, const std::vector<double>& runs, std::string_view unit,
               double goal) {
    std::string each;
    for (const double run : runs) each += fmt::format("{}{:.2f}", each.empty() ? "" : ", ", run);
    fmt::print("{:52} {:9.2f} {:5} goal {:8.2f}  {:4}  runs {}\n", figure, judged, unit, goal,
               judged <= goal ? "" : "over", each);
}

/// Their median, so that one run that the machine slowed is not the figure.
void Print(std::string_view figure, const std::vector<double>& runs, std::string_view unit, double goal) {
    PrintRuns(figure, Median(runs), runs, unit, goal);
}

/// The worst of them, for a bound that no run may pass.
void PrintWorst(std::string_view figure, const std::vector<double>& runs, std::string_view unit, double goal) {
    PrintRuns(figure, std::ranges::max(runs), runs, unit, goal);
}

/// For a figure whose goal is a band around 100 %, with what it was taken from.
void PrintWithin(std::string_view figure, double percent, double band, std::string_view taken = "") {
    const bool within = std::abs(percent - 100) <= band;
    fmt::print("{:52} {:9.2f} {:5} goal {:>8}  {:7}  {}\n", figure, percent, "%",
               fmt::format("{:.0f}-{:.0f}", 100 - band, 100 + band), within ? "" : "outside", taken);
}

/// Prints the figure, or why it could not be measured. Tells whether it was.
bool Attempt(std::string_view figure, const std::function<void()>& measure) {
    try {
        measure();
        return true;
    } catch (const std::exception& error) {
        fmt::print("{:52} failed: {}\n", figure, error.what());
        return false;
    }
}

/// Whether the line comes after the other in the output.
bool ComesAfter(const std::string& output, std::string_view line, std::string_view earlier) {
    const std::size_t before = output.find(earlier);
    return before != std::string::npos && output.find(line, before) != std::string::npos;
}

/// Plays the second level while the third is downloaded and opened, wins it, and plays into the third, which the player
/// sees open. The frames from the start of play to the end.
Frames PlayWhileTheNextOpens(Extremes& extremes) {
    Bench bench(extremes);
    std::filesystem::remove(bench.Bundle(kThirdLevel));
    const std::string script = kToLevel + "wait 0.6\n" + Times(kSecondLevelTargets, "tap Collider\nwait 0.3\n") +
                               kCollectTheGift + "tap RegularPlay\n" +
                               "until log \"Game status changed: Gameplay\"\nwait 3\n";
    const Measured run = bench.Game(
        script, {"--set", Format("server.cdn.latency={}", kBundleLatency), "--set", "server.cdn.match=" + kThirdLevel},
        {"Game status changed: Gameplay"});
    const std::string play = "Game status changed: Gameplay";
    if (!ComesAfter(run.output, "Download is success: " + kThirdLevel, play) ||
        !ComesAfter(run.output, "Level Loaded (Next). Game Mode: Regular Level ID: " + kThirdLevel, play))
        throw std::runtime_error("the next level was ready before play");
    return run.After(LineOf(kToLevel, play));
}

/// The frames between the one that reads a touch and the first picture that shows it, for each button that it tries.
void PrintTouches(Bench& bench, Extremes& extremes) {
    const Measured touches = bench.Run({Testing::BuildFolder() / "bench_touch"}, {"Touch Hint"});
    extremes.Add(touches);
    for (const std::string& line : SplitNonEmpty(touches.output, "\n")) {
        if (!line.starts_with("Touch ")) continue;
        const auto parts = Split(line.substr(std::string_view("Touch ").size()), ": ");
        Print("Touch to visible response, " + parts.at(0), ParseDouble(parts.at(1)).value(), "frames", 0);
    }
}

/// Why a test failed: the first assertion that did not hold, or an exception, as the test framework reports it in the
/// lines after its "Failure"; else the end of the output.
std::string TestFailure(const std::string& output) {
    constexpr std::ptrdiff_t kReportLines = 4;
    const auto lines = SplitNonEmpty(output, "\n");
    const auto failure =
        std::ranges::find_if(lines, [](const std::string& line) { return line.ends_with(": Failure"); });
    if (failure == lines.end()) return Ending(output);
    const auto end = std::min(failure + 1 + kReportLines, lines.end());
    return Join(std::vector<std::string>(failure + 1, end), " ");
}

/// How the readers of what services send grow with its size, and what reading a large one takes. A case that fails
/// fails the figure once the others have shown.
void PrintReaders(Bench& bench) {
    const Measured readers = bench.RunEvenIfItFails({Testing::BuildFolder() / "bench_readers"});
    for (const std::string& line : SplitNonEmpty(readers.output, "\n")) {
        const auto parts = Split(line, ": ");
        if (parts.size() != 2 || !ParseDouble(parts[1])) continue;
        const bool isGrowth = parts[0].starts_with("Growth ");
        Print(isGrowth ? parts[0] + ", 100,000 entries against 10,000" : parts[0], *ParseDouble(parts[1]), "x",
              isGrowth ? 15 : 3);
    }
    if (readers.exitCode != 0)
        throw std::runtime_error(Format("exit code {}: {}", readers.exitCode, TestFailure(readers.output)));
}

/// Runs both counts of levels of the growth measure side by side, so that they take turns at their frames. Their
/// output, the fewer levels first.
std::string RunGrowth(Extremes& extremes) {
    // The later count waits for the entry of the level list of the fewer, so its count of levels is not known before.
    constexpr double kPatience = 30 * 60;
    const Testing::TemporaryFolder folder;
    const std::filesystem::path turns = folder.Path() / "turns";
    std::filesystem::create_directory(turns);
    std::vector<std::unique_ptr<Process>> counts;
    for (const std::string count : {"0", "1"}) {
        counts.push_back(std::make_unique<Process>(
            std::vector<std::string>{Testing::BuildFolder() / "bench_growth",
                                     "--gtest_filter=Levels/Growth.AfterLevelsOfTheBot/" + count},
            folder.Path() / count, std::vector<std::string>{"GROWTH_TURNS=" + turns.string()}));
    }
    // Either may fail while the other waits for its turn, so both are watched until each has ended.
    const auto end = Steady::now() + std::chrono::duration<double>(kPatience);
    const auto ended = [](const auto& count) { return count->WaitForOutput("[==========] 1 test", 0); };
    const auto failed = [&](const auto& count) { return ended(count) && Contains(count->Output(), "[  FAILED  ]"); };
    while (!std::ranges::all_of(counts, ended)) {
        const auto failure = std::ranges::find_if(counts, failed);
        if (failure != counts.end())
            throw std::runtime_error("the growth measure failed: " + TestFailure((*failure)->Output()));
        if (Steady::now() > end) throw std::runtime_error("the growth measure took too long");
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    std::string output;
    for (const auto& count : counts) {
        if (count->Wait() != 0) throw std::runtime_error("the growth measure failed: " + TestFailure(count->Output()));
        extremes.Add({.peakMegabytes = count->PeakMegabytes()});
        output += count->Output();
    }
    return output;
}

/// One count of levels of the growth measure, as it reported itself.
struct Grown {
    /// The levels, the megabytes, the milliseconds of the drawn frame and its draw calls.
    std::vector<double> figures;
    std::string entry;
    /// The median of each spell of frames, in the order of the turns.
    std::vector<double> spells;
};

std::vector<double> NumbersIn(const std::string& text) {
    std::vector<double> numbers;
    for (const std::string& word : Split(text, " "))
        if (const auto number = ParseDouble(word)) numbers.push_back(*number);
    return numbers;
}

/// The counts of levels in the output, the fewer first.
std::vector<Grown> ReadGrowth(const std::string& output) {
    std::vector<Grown> counts;
    for (const std::string& line : SplitNonEmpty(output, "\n")) {
        if (line.starts_with("Spells after ") && !counts.empty()) {
            counts.back().spells = NumbersIn(line.substr(line.find(": ") + 2));
        } else if (line.starts_with("After ")) {
            const auto words = Split(line, " ");
            // "After LEVELS levels, at ENTRY: ..."
            counts.push_back(
                {.figures = NumbersIn(line), .entry = words.size() > 4 ? words[4].substr(0, words[4].find(':')) : ""});
        }
    }
    const auto isWhole = [&](const Grown& count) {
        return count.figures.size() == 4 && !count.spells.empty() && count.spells.size() == counts[0].spells.size();
    };
    if (counts.size() != 2 || !std::ranges::all_of(counts, isWhole))
        throw std::runtime_error("unexpected output: " + Ending(output));
    return counts;
}

std::string Spells(const Grown& count) { return fmt::format("{:.2f}", fmt::join(count.spells, " ")); }

/// The memory and the drawn frame after 20 levels of the bot and after 200 or up to a round of the replayed list more.
///
/// The frame is the median over the turns of the ratio of each spell of the later count to the spell of the fewer
/// beside it, which met the same load on the machine. The median of all frames of each would not cancel the load: when
/// it steps up among the spells, one count can have a slow spell more than the other, and its median then lands among
/// the slow frames while the other's stays among the fast ones, a third apart for the same picture. Growth makes every
/// spell slower, and shows in every ratio. The spells stand beside the figure, so that one that strays can be
/// explained.
void PrintGrowth(Extremes& extremes) {
    const std::vector<Grown> counts = ReadGrowth(RunGrowth(extremes));
    const Grown& fewer = counts[0];
    const Grown& more = counts[1];
    // Only like frames compare. Something more or less on the screen, such as a hint's veil over the level, shows in
    // the draw calls.
    if (fewer.entry != more.entry || fewer.figures[3] != more.figures[3]) {
        throw std::runtime_error(
            fmt::format("the two counts of levels drew unlike frames: {} in {} draw calls, {} in {}", fewer.entry,
                        fewer.figures[3], more.entry, more.figures[3]));
    }
    PrintWithin("Memory after 200 levels of the bot, against 20", 100 * more.figures[1] / fewer.figures[1], 5);
    std::vector<double> turns;
    for (std::size_t spell = 0; spell < more.spells.size(); ++spell)
        turns.push_back(100 * more.spells[spell] / fewer.spells[spell]);
    PrintWithin("Drawn frame after 200 levels of the bot, against 20", Median(turns), 5,
                fmt::format("spells {} against {} ms", Spells(more), Spells(fewer)));
}

constexpr double kUnknown = std::numeric_limits<double>::quiet_NaN();

/// What the later goals are set against. A figure stays unknown when its runs fail.
struct Baseline {
    double floorFrame = kUnknown;
    double floorStart = kUnknown;
    double floorMegabytes = kUnknown;
    /// The median frame while panning.
    double median = kUnknown;
};

/// Keeps the most draw calls in any frame of these frames of play.
void CountDrawCalls(const Frames& play, double& most) { most = std::max(most, Quantile(play, &Frame::drawCalls, 1)); }

/// The floor, in turns with the panning of a zoomed level, so that both see the same load on the machine.
void PrintFloorAndPanning(Bench& bench, Baseline& baseline, double& drawCallsInPlay) {
    const std::string panning =
        kToLevel + "wait 2\npinch 540 1000 2.5 0.6\ndrag 300 800 800 1300 2\ndrag 800 1300 300 800 2";
    std::vector<double> frames, starts, megabytes, medians, logic;
    for (int turn = 0; turn < kTurns; ++turn) {
        const Measured floor = bench.Run({Testing::BuildFolder() / "bench_floor"}, {"first frame"});
        frames.push_back(ParseDouble(SplitNonEmpty(floor.output, "\n").back()).value());
        starts.push_back(floor.seconds);
        megabytes.push_back(floor.peakMegabytes);
        const Frames pan = bench.Game(panning).Last(4);
        medians.push_back(Quantile(pan, &Frame::total, 0.5));
        logic.push_back(Quantile(pan, &Frame::logic, 0.5));
        CountDrawCalls(pan, drawCallsInPlay);
    }
    baseline.floorFrame = Median(frames);
    baseline.floorStart = Median(starts);
    baseline.floorMegabytes = Median(megabytes);
    fmt::print("Floor, the median of {} runs: {:.2f} ms a frame, first frame at {:.2f} s, {:.0f} MB\n\n", kTurns,
               baseline.floorFrame, baseline.floorStart, baseline.floorMegabytes);
    baseline.median = Median(medians);
    Print("Median frame while panning a zoomed level", medians, "ms", 1.5 * baseline.floorFrame);
    Print("Median logic per frame in play", logic, "ms", 0.03 * baseline.floorFrame);
}

/// How much a worst frame of the game, less what the machine took of it, may pass the bare loop's worst frame over as
/// many frames, taken alike.
constexpr double kWorstAgainstTheFloor = 1.5;

/// The bare loop's worst frame over that many frames at the game's pace, as measured and of its own time.
struct FloorWorst {
    double measured;
    double own;
};

FloorWorst MeasureFloorWorst(Bench& bench, std::size_t frames) {
    const Measured floor = bench.Run({Testing::BuildFolder() / "bench_floor", std::to_string(frames)}, {"first frame"});
    std::optional<double> measured, own;
    for (const std::string& line : SplitNonEmpty(floor.output, "\n")) {
        if (line.starts_with("worst ")) measured = ParseDouble(line.substr(std::string_view("worst ").size()));
        if (line.starts_with("own worst ")) own = ParseDouble(line.substr(std::string_view("own worst ").size()));
    }
    if (!measured || !own)
        throw std::runtime_error("the bare loop did not tell its worst frame: " + Ending(floor.output));
    return {*measured, *own};
}

/// For a figure shown beside a verdict, to tell why: the median of the runs, and each run's.
void PrintShown(std::string_view figure, const std::vector<double>& runs, std::string_view unit) {
    fmt::print("{:52} {:9.2f} {:5} {:22}runs {:.2f}\n", figure, Median(runs), unit, "", fmt::join(runs, ", "));
}

/// A worst frame in each turn, beside the bare loop's own worst frame over as many frames right after it. The machine
/// makes a slow frame now and then, in the loop as in the game: the threads that run and draw the frame are kept
/// waiting for a processor while its other work runs, which the frame log and the loop count alike. Each frame's own
/// time leaves that out, so the worst own times of the two tell the game's own hitches from the machine's; the worst
/// frames as measured stand beside them.
struct WorstFrames {
    std::vector<double> ownAgainstTheFloor, own, floorOwn, measured, againstThePanning, againstTheFloor;

    void Add(Bench& bench, const Frames& frames, const Baseline& baseline) {
        const FloorWorst floor = MeasureFloorWorst(bench, frames.size());
        own.push_back(WorstOwnTime(frames));
        floorOwn.push_back(floor.own);
        ownAgainstTheFloor.push_back(own.back() / floor.own);
        measured.push_back(Quantile(frames, &Frame::total, 1));
        againstThePanning.push_back(measured.back() / baseline.median);
        againstTheFloor.push_back(measured.back() / floor.measured);
    }

    void Show(std::string_view figure) const {
        fmt::print("{}, less what the machine took of it:\n", figure);
        Print("  against the bare loop's, less the same, in its turn", ownAgainstTheFloor, "x", kWorstAgainstTheFloor);
        PrintShown("    the game's own time", own, "ms");
        PrintShown("    the bare loop's over as many frames", floorOwn, "ms");
        PrintShown("  as measured", measured, "ms");
        PrintShown("    against the median frame while panning", againstThePanning, "x");
        PrintShown("    against the bare loop's worst in the same turn", againstTheFloor, "x");
    }
};

/// The remote-values page of the admin panel, which shows a value of 96 KB about as fast as a short one.
constexpr std::size_t kLongValueBytes = 96 * 1024;
constexpr double kLongValueGoal = 1.5;
const std::string kShortValueKey = "PLIX_bar_visual";
const std::string kLongValueKey = "PLIX_artboard_packs";

/// A JSON object of about that many bytes, of 7,500 lines once indented.
std::string LongJsonValue(std::size_t bytes) {
    constexpr std::size_t kMembers = 1500;
    const std::size_t textLength = bytes / kMembers - std::string_view(R"("item0000":[0000,"",true],)").size();
    std::string value = "{";
    for (std::size_t member = 0; member < kMembers; ++member) {
        value += fmt::format(R"({}"item{:04}":[{},"{}",true])", member > 0 ? "," : "", member, member,
                             std::string(textLength, 'x'));
    }
    return value + "}";
}

/// Types into the value shown and takes the letter back.
const std::string kEdit =
    "tap RemoteValue\ntype \"x\"\nwait 0.5\nkey Backspace\nwait 0.5\n"
    // A touch elsewhere ends the editing, which stores the edited value.
    "tap 540 1680\nwait 1\n";

/// Chooses a key on the page, shows its value and edits it.
std::string ChooseAndEdit(const std::string& key) { return "tap RemoteKey\ntap " + key + "\nwait 1\n" + kEdit; }

/// The page's worst frame with the long value, as a ratio to its worst with a short one in the same run, and against
/// the bare loop's worst frame. An installation of its own keeps the admin's changes from the other figures.
void PrintLongRemoteValue(Extremes& extremes, const Baseline& baseline) {
    Bench bench(extremes);
    // The first key's value is edited first, so that neither pays for what the page does only once. The list of keys
    // shows the long key's row only while it has not yet been scrolled down to the short key's.
    const std::string script = kToMenu + "tap AdminPanelButton\ntap RemoteTab\nwait 1\n" + kEdit +
                               ChooseAndEdit(kLongValueKey) + ChooseAndEdit(kShortValueKey);
    // From the frame that shows the chosen value; the list of keys opens alike for both.
    const int longStart = LineOf(script, "tap " + kLongValueKey);
    const int shortStart = LineOf(script, "tap " + kShortValueKey);
    std::vector<double> ratios;
    WorstFrames worst;
    for (int turn = 0; turn < kTurns; ++turn) {
        const Measured run = bench.Game(
            script,
            {"--set", "debug=on", "--set", fmt::format("remote.{}={}", kLongValueKey, LongJsonValue(kLongValueBytes))});
        Frames longValue;
        std::ranges::copy_if(run.frames, std::back_inserter(longValue), [&](const Frame& frame) {
            return frame.scriptLine >= longStart && frame.scriptLine < shortStart - 1;
        });
        const Frames shortValue = run.After(shortStart - 1);
        if (longValue.empty()) throw std::runtime_error("no frame showed the long value");
        ratios.push_back(Quantile(longValue, &Frame::total, 1) / Quantile(shortValue, &Frame::total, 1));
        worst.Add(bench, longValue, baseline);
    }
    Print("Worst frame of a remote value of 96 KB, against a short", ratios, "x", kLongValueGoal);
    worst.Show("Worst frame of a remote value of 96 KB");
}

/// A new player's starts each end a second after the tutorial's first hint shows.
const std::string kToTheFirstHint = "until object PointingHand 60\nwait 1\n";
/// What a service may send by mistake: this many remote keys more, and this many entries after the shipped levels.
constexpr int kBigAnswerEntries = 50'000;
/// The longest that any frame of a start may take, whatever the services send.
constexpr double kLongestStartFrame = 500;
/// The level list that the server serves, below its bucket.
const std::string kLevelListKey = "production/levellists/regularLevelList.json";

/// A start's first frame, which sets up drawing whatever the services send, its worst frame after that, and its whole
/// run from the command to the end.
struct Start {
    double firstFrame;
    double worstFrame;
    double seconds;
};

/// Has the local server of the installation in the folder serve the big answers: the level list through the bucket in
/// its data folder, which hides the shipped one, and the remote keys through the settings. The game's options for them.
std::vector<std::string> ServeBigAnswers(const std::filesystem::path& folder) {
    nlohmann::json remote = nlohmann::json::object();
    for (int key = 0; key < kBigAnswerEntries; ++key) remote[Format("bench_key_{}", key)] = Format("value {}", key);
    std::ofstream(folder / "config.json") << nlohmann::json{{"remote", remote}}.dump();
    auto list = nlohmann::ordered_json::parse(
        Testing::ReadFile(Testing::BuildFolder() / "assets/server/bucket" / kLevelListKey));
    for (int entry = 0; entry < kBigAnswerEntries; ++entry) {
        list.at("levels").push_back({{"levelID", Format("bench{}", entry)},
                                     {"hoCount", 10},
                                     {"complexity", 1},
                                     {"reverseImage", false},
                                     {"indexes", nlohmann::ordered_json::array()}});
    }
    const std::filesystem::path served = folder / "data/server/bucket" / kLevelListKey;
    std::filesystem::create_directories(served.parent_path());
    std::ofstream(served) << list.dump();
    return {"--config", folder / "config.json"};
}

/// Throws unless the start on the folder has stored the big level list whole and kept the big remote answer, so that
/// a later start is not measured with the shipped answers instead.
void CheckBigAnswersTaken(const std::filesystem::path& folder) {
    const std::filesystem::path stored = folder / "data/files/project" / kLevelListKey;
    const std::filesystem::path served = folder / "data/server/bucket" / kLevelListKey;
    std::error_code error;
    if (std::filesystem::file_size(stored, error) != std::filesystem::file_size(served)) {
        throw std::runtime_error("the first start did not store the big level list");
    }
    const std::filesystem::path remote = folder / "data/files/sdk/remote_config.json";
    const std::string lastKey = Format("\"bench_key_{}\"", kBigAnswerEntries - 1);
    if (!std::filesystem::exists(remote) || Testing::ReadFile(remote).find(lastKey) == std::string::npos) {
        throw std::runtime_error(Format("the first start did not keep the {} remote keys", kBigAnswerEntries));
    }
}

/// A new player's first two starts on one data folder, with the shipped answers or with big ones.
std::array<Start, 2> TwoStarts(bool big) {
    const Testing::TemporaryFolder folder;
    std::ofstream(folder.Path() / "script") << kToTheFirstHint;
    const std::vector<std::string> options = big ? ServeBigAnswers(folder.Path()) : std::vector<std::string>{};
    std::array<Start, 2> starts{};
    for (Start& start : starts) {
        const Measured run =
            RunProgram(GameWithFrames(folder.Path(), options), {"Preload Started"}, folder.Path() / "output");
        Frames frames = ReadFrames(folder.Path() / "frames");
        const double first = frames.at(0).total;
        frames.erase(frames.begin());
        start = {first, Quantile(frames, &Frame::total, 1), run.totalSeconds};
        if (big && &start == &starts.front()) CheckBigAnswersTaken(folder.Path());
    }
    return starts;
}

/// Both starts' worst frame and whole run with the big answers, against the goals, beside those with the shipped
/// answers, taken in turns with them.
void PrintBigStarts() {
    std::vector<std::array<Start, 2>> shipped, big;
    for (int turn = 0; turn < kTurns; ++turn) {
        shipped.push_back(TwoStarts(false));
        big.push_back(TwoStarts(true));
    }
    fmt::print("A new player's two starts, with {} remote keys and levels more:\n", kBigAnswerEntries);
    for (std::size_t start = 0; start < 2; ++start) {
        const auto runs = [start](const std::vector<std::array<Start, 2>>& turns, double Start::* figure) {
            std::vector<double> values;
            for (const auto& turn : turns) values.push_back(turn[start].*figure);
            return values;
        };
        const std::string which = start == 0 ? "  first start" : "  second start";
        // No frame of any turn may pass the bound, so the worst turn is judged.
        PrintWorst(which + ", worst frame after the first", runs(big, &Start::worstFrame), "ms", kLongestStartFrame);
        fmt::print("{:52} {:9.2f} ms\n", "    with the shipped answers",
                   std::ranges::max(runs(shipped, &Start::worstFrame)));
        PrintWorst("    the first frame", runs(big, &Start::firstFrame), "ms", kLongestStartFrame);
        fmt::print("{:52} {:9.2f} ms\n", "      with the shipped answers",
                   std::ranges::max(runs(shipped, &Start::firstFrame)));
        // Each turn's run against its own goal, from the shipped answers' run of the same turn; the turn that comes
        // nearest its goal, or passes it furthest, is judged.
        const std::vector<double> bigSeconds = runs(big, &Start::seconds);
        const std::vector<double> shippedSeconds = runs(shipped, &Start::seconds);
        const auto goalOf = [&](std::size_t turn) { return 2 * shippedSeconds.at(turn) + 2; };
        std::size_t judged = 0;
        for (std::size_t turn = 1; turn < bigSeconds.size(); ++turn) {
            if (bigSeconds[turn] - goalOf(turn) > bigSeconds[judged] - goalOf(judged)) judged = turn;
        }
        PrintRuns(which + ", whole run", bigSeconds.at(judged), bigSeconds, "s", goalOf(judged));
        fmt::print("{:52} {:9.2f} s     in that turn; runs {:.2f}\n", "    with the shipped answers",
                   shippedSeconds.at(judged), fmt::join(shippedSeconds, ", "));
    }
}

/// Prints every figure that it can measure. Tells whether it measured them all.
bool PrintFigures() {
    Extremes extremes;
    Bench bench(extremes);
    Baseline baseline;
    double drawCallsInPlay = 0;
    bool measured =
        Attempt("Floor and panning a zoomed level", [&] { PrintFloorAndPanning(bench, baseline, drawCallsInPlay); });
    measured &= Attempt("Worst frame while the next level downloads and opens", [&] {
        WorstFrames worst;
        for (int turn = 0; turn < kTurns; ++turn) worst.Add(bench, PlayWhileTheNextOpens(extremes), baseline);
        worst.Show("Worst frame while the next level downloads and opens");
    });
    measured &= Attempt("Worst frame at a find", [&] {
        const std::string script = kToLevel + "wait 3\ntap Collider\nwait 1.5";
        WorstFrames worst;
        for (int turn = 0; turn < kTurns; ++turn) {
            const Frames find = bench.Game(script).After(LineOf(script, "wait 3"));
            worst.Add(bench, find, baseline);
            CountDrawCalls(find, drawCallsInPlay);
        }
        worst.Show("Worst frame at a find");
    });
    measured &= Attempt("Worst frame of a remote value of 96 KB", [&] { PrintLongRemoteValue(extremes, baseline); });
    measured &= Attempt("Touch to visible response", [&] { PrintTouches(bench, extremes); });
    measured &= Attempt("Later start to a main menu that takes a tap", [&] {
        std::vector<double> starts;
        for (int turn = 0; turn < kTurns; ++turn)
            starts.push_back(bench.Game(kToMenu, {}, {"Game status changed: MainMenu"}).seconds);
        Print("Later start to a main menu that takes a tap", starts, "s", 3 * baseline.floorStart + kFixedStartWaits);
        fmt::print("{:52} {:9.2f} s\n", "  of its goal, the boot's fixed waits", kFixedStartWaits);
    });
    measured &= Attempt("Memory and frame time after 200 levels", [&] { PrintGrowth(extremes); });
    measured &= Attempt("Processor time away, against in play", [&] {
        const ProcessorTime time = MeasureProcessorTimeAway(kToLevel);
        Print("Processor time away, against in play", time.AwayPercent(), "%", 5);
        fmt::print("{:52} {:9.1f} ms a second away, {:.0f} in play\n", "  of which", 1000 * time.away,
                   1000 * time.inPlay);
    });
    measured &= Attempt("Starts with big answers", PrintBigStarts);
    measured &= Attempt("Readers of what services send", [&] { PrintReaders(bench); });
    Print("Peak memory over all runs of the game", extremes.peakMegabytes, "MB", baseline.floorMegabytes + 150);
    Print("Most draw calls in a frame of play", drawCallsInPlay, "", 20);
    Print("Most draw calls in any frame of any run", extremes.drawCalls, "", 20);
    return measured;
}

}  // namespace

int main() {
    // Each figure shows as soon as it is measured, also in a file and when a later one fails.
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    try {
        return PrintFigures() ? 0 : 1;
    } catch (const std::exception& error) {
        // Every run starts past the tutorial.
        fmt::print("The tutorial failed: {}\n", error.what());
        return 1;
    }
}
