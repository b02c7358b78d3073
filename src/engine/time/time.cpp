/*
 * Turns the steady clock and a skippable offset into the seconds that the game reads. BeginFrame
 * samples real time once a frame and derives the step, the delta times and game time from it, so
 * that frame queries agree until the next call, while RealtimeSinceStartup measures afresh. The
 * values behind it are atomic, for any thread; the frame's own fields are plain.
 */
#include "engine/time/time.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>

#include "engine/core/static.h"

namespace Engine {
namespace {

using Steady = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr double kLongestStep = 1.0 / 3;
constexpr float kMaxTimeScale = 100;

struct ClockState {
    const Steady::time_point start = Steady::now();
    std::atomic<bool> isVirtual = false;
    std::atomic<double> skipped = 0;
    std::atomic<double> unixTimeAtStart = Seconds(std::chrono::system_clock::now().time_since_epoch()).count();

    double frameStart = 0;
    double gameFrameStart = 0;
    double gameSeconds = 0;
    float frameSeconds = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    int frameCount = 0;
};

ClockState& State() { return Static<ClockState>(); }

}  // namespace

float Time::Now() { return static_cast<float>(State().gameSeconds); }
float Time::DeltaTime() { return State().deltaTime; }
float Time::UnscaledNow() { return static_cast<float>(State().frameStart); }
float Time::UnscaledDeltaTime() { return State().unscaledDeltaTime; }
int Time::FrameCount() { return State().frameCount; }
float Time::TimeScale() { return State().timeScale; }

void Time::SetTimeScale(float scale) {
    // A NaN is ignored: it would pass through the clamp and then spoil gameSeconds for good.
    if (!std::isnan(scale)) State().timeScale = std::clamp(scale, 0.0f, kMaxTimeScale);
}

double Time::RealtimeSinceStartup() {
    const ClockState& state = State();
    return state.skipped + (state.isVirtual ? 0 : Seconds(Steady::now() - state.start).count());
}

DateTime DateTime::UtcNow() {
    return UnixEpoch().AddSeconds(State().unixTimeAtStart).AddSeconds(Time::RealtimeSinceStartup());
}

void Clock::MakeVirtual() { State().isVirtual = true; }
bool Clock::IsVirtual() { return State().isVirtual; }
void Clock::Skip(double seconds) { State().skipped += seconds; }
double Clock::GameSeconds() { return State().gameSeconds; }
float Clock::FrameSeconds() { return State().frameSeconds; }

void Clock::SetUtcNow(DateTime now) {
    // UtcNow adds the real time gone by, so it is taken off here: setting Unix time 1000 at 40 s
    // stores 960, and 5 s later UtcNow gives 1005.
    State().unixTimeAtStart = (now - DateTime::UnixEpoch()).TotalSeconds() - Time::RealtimeSinceStartup();
}

void Clock::SetTimeZone(const std::string& name) {
    name.empty() ? unsetenv("TZ") : setenv("TZ", name.c_str(), 1);
    tzset();
    DateTime::ForgetZoneOffsets();
}

void Clock::BeginFrame(bool paused) {
    ClockState& state = State();
    const double now = Time::RealtimeSinceStartup();
    // A frame 2 s after the last one steps by 1/3 s. As frameStart still moves to now, later
    // frames do not make up the rest.
    const double step = std::min(now - state.frameStart, kLongestStep);
    state.frameStart = now;
    state.frameSeconds = static_cast<float>(step);
    state.deltaTime = paused ? 0 : state.frameSeconds * state.timeScale;
    ++state.frameCount;
    if (paused) return;
    state.gameSeconds += step * state.timeScale;
    // gameFrameStart stands still while paused: with game frames at 10 s and then 14 s this is 4,
    // without the limit.
    state.unscaledDeltaTime = static_cast<float>(now - state.gameFrameStart);
    state.gameFrameStart = now;
}

}  // namespace Engine
