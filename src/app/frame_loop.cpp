#include "app/frame_loop.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>

#include <fmt/core.h>

#include "engine/input/window_input.h"
#include "engine/render/display.h"
#include "engine/runtime/application.h"
#include "engine/time/time.h"

namespace App {
namespace {

using namespace Engine;
using Steady = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr int kUnlimitedFrameRate = 1000;

volatile std::sig_atomic_t interrupted = 0;

std::ofstream OpenFrameLog(const std::string& path) {
    if (path.empty()) return {};
    std::ofstream log(path);
    if (!log) throw std::runtime_error("Cannot write " + path);
    log << "frame,logic_ms,draw_ms,draw_calls,script_line\n";
    return log;
}

Steady::duration FramePeriod() {
    const int rate = Application::TargetFrameRate();
    return std::chrono::nanoseconds(std::chrono::seconds(1)) / (rate > 0 ? rate : kUnlimitedFrameRate);
}

}  // namespace

void RunFrameLoop(const Options& options, const std::function<int()>& scriptLine) {
    for (const int signal : {SIGINT, SIGTERM}) std::signal(signal, [](int) { interrupted = 1; });
    std::ofstream frameLog = OpenFrameLog(options.framesFile);
    Display& display = Display::Get();
    const bool draws = !options.fast;
    WindowInput windowInput;

    for (auto due = Steady::now(); !Application::IsQuitRequested() && !interrupted;) {
        if (display.Window()) windowInput.Poll();

        const auto start = Steady::now();
        Milliseconds drawTime{};
        int drawCalls = 0;
        Application::RunFrame([&] {
            const auto drawStart = Steady::now();
            if (draws) drawCalls = display.DrawFrame();
            drawTime = Steady::now() - drawStart;
        });
        if (frameLog.is_open()) {
            const Milliseconds logicTime = Steady::now() - start - drawTime;
            frameLog << fmt::format("{},{:.3f},{:.3f},{},{}\n", Time::FrameCount(), logicTime.count(), drawTime.count(),
                                    drawCalls, scriptLine());
        }

        if (!draws) continue;
        display.Present();
        // A late frame moves the schedule instead of making the next ones hurry.
        due = std::max(due + FramePeriod(), Steady::now());
        std::this_thread::sleep_until(due);
    }
}

}  // namespace App
