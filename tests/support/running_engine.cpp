/*
 * Keeps an engine on a virtual clock open for the length of a test and drives it frame by frame.
 * Open and Close form a pair: the constructor and destructor use them, and RestartEngine puts a
 * Close and an Open in the middle of a test. The collected console lines belong to the fixture, so
 * they go on growing over restarts.
 */
#include "support/running_engine.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/static.h"
#include "engine/input/input.h"
#include "engine/runtime/application.h"
#include "engine/time/time.h"

namespace Testing {

using namespace Engine;

RunningEngine::RunningEngine() { Open(); }

RunningEngine::~RunningEngine() {
    Close();
    // Comes after Close, so that lines logged during the shutdown are printed too. The console
    // itself is quiet.
    if (!HasFailure()) return;
    for (const std::string& line : consoleLines) std::puts(line.c_str());
}

void RunningEngine::Open() {
    Clock::MakeVirtual();
    Application::Open(dataFolder.Path());
    Console::SetQuiet(true);
    Console::MessageLogged() += [this](const std::string& line, LogType) { consoleLines.push_back(line); };
}

void RunningEngine::Close() {
    Application::Shutdown();
    ResetStatics();
}

void RunningEngine::RestartEngine() {
    const DateTime now = DateTime::UtcNow();
    Close();
    Open();
    Clock::SetUtcNow(now);
}

void RunningEngine::RunFrames(int count) {
    for (int i = 0; i < count; ++i) Application::RunFrame();
}

// At 60 frames a second, 0.5 seconds is 30 frames.
void RunningEngine::RunSeconds(double seconds) { RunFrames(RoundToInt(seconds * 60)); }

bool RunningEngine::RunUntil(const std::function<bool()>& condition, double seconds) {
    const double end = Time::RealtimeSinceStartup() + seconds;
    // Tested before the first frame, so a condition that already holds costs no frame.
    while (!condition()) {
        if (Time::RealtimeSinceStartup() >= end) return false;
        Application::RunFrame();
    }
    return true;
}

void RunningEngine::Tap(Vec2 screenPoint) {
    Input::PressFinger(0, screenPoint);
    Input::LiftFinger(0);
    RunFrames(2);
}

int RunningEngine::Logged(std::string_view text) const {
    return static_cast<int>(
        std::ranges::count_if(consoleLines, [&](const auto& line) { return Contains(line, text); }));
}

}  // namespace Testing
