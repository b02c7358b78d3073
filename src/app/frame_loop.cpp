#include "app/frame_loop.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <optional>
#include <thread>

#include <fmt/core.h>

#include "engine/core/workers.h"
#include "engine/input/window_input.h"
#include "engine/render/display.h"
#include "engine/runtime/application.h"
#include "engine/time/processor_waits.h"
#include "engine/time/sequence.h"
#include "engine/time/time.h"

namespace App {
namespace {

using namespace Engine;
using Steady = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;
using Seconds = std::chrono::duration<double>;

constexpr int kUnlimitedFrameRate = 1000;
// Away, the loop looks at what the pause lets run ten times a second at most, unless something wakes it first.
constexpr Steady::duration kAwayFramePeriod = std::chrono::milliseconds(100);

volatile std::sig_atomic_t interrupted = 0;

std::ofstream OpenFrameLog(const std::string& path) {
    if (path.empty()) return {};
    std::ofstream log(path);
    if (!log) throw std::runtime_error("Cannot write " + path);
    log << "frame,logic_ms,draw_ms,draw_calls,script_line,wait_ms\n";
    return log;
}

Steady::duration FramePeriod() {
    const int rate = Application::TargetFrameRate();
    return std::chrono::nanoseconds(std::chrono::seconds(1)) / (rate > 0 ? rate : kUnlimitedFrameRate);
}

/// Sleeps after a frame away until the next is due: no sooner than in play, and no later than the low rate allows or
/// the first real-time wait that may run ends. The workers, the network and the sleeper's events wake it before.
void RestAway(Steady::time_point frameStart, Sleeper* sleeper) {
    std::this_thread::sleep_until(frameStart + FramePeriod());
    const Steady::time_point now = Steady::now();
    Steady::time_point until = std::max(frameStart + kAwayFramePeriod, now);
    const double toWaitEnd = Sequences::NextRealtimeEnd(Application::IsPaused()) - Time::RealtimeSinceStartup();
    if (toWaitEnd < Seconds(until - now).count())
        until = now + std::chrono::duration_cast<Steady::duration>(Seconds(std::max(toWaitEnd, 0.0)));
    Workers::Rest(until, sleeper);
}

}  // namespace

void RunFrameLoop(const Options& options, const std::function<int()>& scriptLine) {
    for (const int signal : {SIGINT, SIGTERM}) std::signal(signal, [](int) { interrupted = 1; });
    std::ofstream frameLog = OpenFrameLog(options.framesFile);
    // Only for the log, which tells what of each frame's time the machine's other work took.
    std::optional<ProcessorWaits> waits;
    if (frameLog.is_open()) waits.emplace();
    Display& display = Display::Get();
    const bool draws = !options.fast;
    WindowInput windowInput;

    for (auto due = Steady::now(); !Application::IsQuitRequested() && !interrupted;) {
        if (display.Window()) windowInput.Poll();

        if (waits) waits->Begin();
        const auto start = Steady::now();
        Milliseconds drawTime{};
        int drawCalls = 0;
        bool drawn = false;
        // What the machine took of the frame, for the log: of its logic before the drawing, and of the drawing and
        // the end of the frame, which reads pictures back from the device and hands it others, waiting for the
        // driver as the drawing does. Reading it is no part of the frame.
        double taken = 0;
        Milliseconds reading{};
        auto spanStart = start;
        const auto endSpan = [&](bool drawing) {
            if (!waits) return;
            const auto end = Steady::now();
            taken += waits->Taken(Milliseconds(end - spanStart).count(), drawing);
            spanStart = Steady::now();
            reading += spanStart - end;
        };
        Application::RunFrame([&] {
            // Away, nothing would show the picture.
            if (!draws || Application::IsAway()) return;
            endSpan(false);
            const auto drawStart = Steady::now();
            drawCalls = display.DrawFrame();
            drawTime = Steady::now() - drawStart;
            drawn = true;
        });
        if (frameLog.is_open()) {
            endSpan(drawn);
            const Milliseconds logicTime = spanStart - start - drawTime - reading;
            frameLog << fmt::format("{},{:.3f},{:.3f},{},{},{:.3f}\n", Time::FrameCount(), logicTime.count(),
                                    drawTime.count(), drawCalls, scriptLine(), taken);
        }

        if (!draws) continue;
        if (Application::IsAway()) {
            RestAway(start, display.Window() ? &windowInput : nullptr);
            continue;
        }
        if (drawn) display.Present();
        // A late frame moves the schedule instead of making the next ones hurry.
        due = std::max(due + FramePeriod(), Steady::now());
        std::this_thread::sleep_until(due);
    }
}

}  // namespace App
