/*
 * Samples the frame rate in game scenes and detects stretches in which it swings. CountFPS feeds
 * AddFrame, which turns frames into samples of one period each, and CheckStability then judges the
 * spread of the latest samples. While the rate is unstable, samples leaving that window are kept,
 * and CalculateUnstableRecords later turns them into spikes and unstable time. Listeners are told
 * only when the state flips. The average, spike count and unstable time are stored when the
 * application pauses, read back by Init and deleted when a new session starts.
 */
#include "brenic/data/trackers/fps_tracker.h"

#include <deque>
#include <numeric>

#include "brenic/core/json/brenic_json.h"
#include "brenic/core/listener_control_extensions.h"
#include "brenic/core/log.h"
#include "brenic/core/periodic_updater.h"
#include "brenic/core/tracking/app_pause_tracker.h"
#include "brenic/core/tracking/session_tracker.h"
#include "engine/core/static.h"
#include "engine/scene/scenes.h"
#include "engine/storage/prefs.h"

namespace Kleb::Brenic::GameData {
namespace {

using Samples = std::deque<double>;

constexpr std::string_view kAverageKey = "BRX.Performance.AverageFPS";
constexpr std::string_view kSpikeCountKey = "BRX.Performance.SpikeCount";
constexpr std::string_view kUnstableKey = "BRX.Performance.TotalUnstableDuration";

// At one sample per period of 0.1 s, this is 20 s of samples that have left the window.
constexpr std::size_t kMostStoredSamples = 200;
// As fractions of the reference rate.
constexpr double kSpikeStart = 0.8;
// Lower than the end of a spike needs to be high: with a reference of 60, a spike starts at 48 or
// less and lasts until a sample is above 54, so small bounces don't split it.
constexpr double kSpikeContinuation = 0.9;

double Average(const Samples& samples) {
    return std::accumulate(samples.begin(), samples.end(), 0.0) / static_cast<double>(samples.size());
}

double StandardDeviation(const Samples& samples) {
    // A single sample has no spread. The -1 lies below both limits, so CheckStability takes it as
    // stable.
    if (samples.size() < 2) return -1;
    const double average = Average(samples);
    double squares = 0;
    for (const double sample : samples) squares += (sample - average) * (sample - average);
    return std::sqrt(squares / static_cast<double>(samples.size() - 1));
}

/// All that starts afresh with a session.
struct Measurements {
    int frameCount = 0;
    double timePassed = 0;
    int lastPeriod = 0;
    double averageFps = 0;
    double stableFps = 0;
    /// One sample for each recent period.
    Samples recorded;
    /// What has left the window while the rate was unstable.
    Samples stored;
    int spikeCount = 0;
    double totalUnstableDuration = 0;
    // Holds the result of the previous check while CheckStability runs; CountFPS replaces it
    // afterwards.
    bool isStable = true;

    /// Says whether the frame completed a period.
    bool AddFrame(float deltaTime);
    bool CheckStability();
    void CalculateUnstableRecords(std::string_view outcome);
};

bool Measurements::AddFrame(float deltaTime) {
    // The first nine frames are dropped and the tenth is the first to add time.
    if (++frameCount < FPSTracker::IGNORED_INITIAL_FRAME_COUNT) return false;
    timePassed += deltaTime;
    // Counts whole periods since the start. A long frame can complete several: 0.35 s from zero
    // gives period 3, and so three equal samples of about 2.9 fps.
    const int period = ToInt(timePassed / FPSTracker::PERIOD);
    if (period <= lastPeriod) return false;
    // A period can't complete on a frame of zero length, so this doesn't divide by zero.
    const double fps = 1 / deltaTime;
    // Weights the frame by the periods it completed. An average of 60 over 10 periods followed by
    // a frame of 5 fps that completes 2 gives (600 + 10) / 12, about 50.8.
    averageFps = (averageFps * lastPeriod + fps * (period - lastPeriod)) / period;
    recorded.insert(recorded.end(), period - lastPeriod, fps);
    lastPeriod = period;
    return true;
}

// Expects at least one recorded sample, which holds because CountFPS calls it only after AddFrame
// has added one.
bool Measurements::CheckStability() {
    // Keeps the newest 50 samples, which is 5 s.
    for (; recorded.size() > FPSTracker::PERIOD_COUNT; recorded.pop_front()) {
        if (!isStable) stored.push_back(recorded.front());
    }
    const double spread = StandardDeviation(recorded);
    // The limit for recovery is lower than the one for becoming unstable, so a spread of 10 leaves
    // either state as it is instead of flipping it back and forth.
    if (spread <= (isStable ? FPSTracker::UNSTABLE_STANDARD_DEVIATION : FPSTracker::RECOVERY_STANDARD_DEVIATION)) {
        stableFps = Average(recorded);
        if (!isStable) CalculateUnstableRecords("recovered");
        return true;
    }
    if (isStable) {
        Log::Info(Tag::LIFECYCLE, Format("FPS instability detected, standard deviation: {}", spread));
    } else if (stored.size() > kMostStoredSamples) {
        // Counts what has piled up and empties it, which bounds the memory of a long stretch. The
        // state stays unstable.
        CalculateUnstableRecords("persists for too long");
    }
    return false;
}

void Measurements::CalculateUnstableRecords(std::string_view outcome) {
    // If the stretch ended before any sample left the window, the window itself is counted. It is
    // copied, since it goes on being used, while the stored samples are taken out so that they
    // count once.
    const Samples samples = stored.empty() ? recorded : std::exchange(stored, {});
    // The last stable average is the yardstick, unless this stretch ran faster on average.
    const double reference = std::max(stableFps, Average(samples));
    int spikes = 0;
    double duration = 0;
    bool inSpike = false;
    for (const double sample : samples) {
        // With a reference of 60, the samples 60, 45, 53, 50, 55 make one spike of three periods,
        // or 0.3 s.
        const bool isLow = sample <= reference * (inSpike ? kSpikeContinuation : kSpikeStart);
        if (isLow && !inSpike) ++spikes;
        if (isLow) duration += FPSTracker::PERIOD;
        inSpike = isLow;
    }
    spikeCount += spikes;
    totalUnstableDuration += duration;
    Log::Info(Tag::LIFECYCLE,
              Format("FPS instability {}, spike count: {}, unstable duration: {}", outcome, spikes, duration));
}

struct FpsState {
    Measurements session;
    // Kept outside the measurements so that resetting a session doesn't drop the listeners.
    Event<bool> onStabilityChanged;
};

FpsState& State() { return Static<FpsState>(); }

}  // namespace

void FPSTracker::Init() {
    // Has to come before the reads below, or a new session would take over the figures of the last
    // one.
    if (SessionTracker::IsNewSession()) OnNewSession();
    Measurements& session = State().session;
    session.averageFps = Prefs::GetFloat(kAverageKey);
    session.spikeCount = Prefs::GetInt(kSpikeCountKey);
    session.totalUnstableDuration = Prefs::GetFloat(kUnstableKey);
    PeriodicUpdater::AddPeriodicUpdateListener(&CountFPS, 0);
    AppPauseTracker::AddPersistentPauseStateChangedListener(&OnPauseStateChanged);
    SessionTracker::AddSessionStartListener(&OnNewSession);
}

void FPSTracker::CountFPS(float deltaTime) {
    Measurements& session = State().session;
    // The scene is checked first, so frames elsewhere add neither time nor to the count of ignored
    // frames.
    if (!Contains(ToLower(Scenes::Active().name), "game") || !session.AddFrame(deltaTime)) return;
    const bool isStable = session.CheckStability();
    // The new state and the spike figures are in place before listeners run, so they can read them
    // from the getters.
    if (std::exchange(session.isStable, isStable) != isStable) SafeInvoke(State().onStabilityChanged, isStable);
}

void FPSTracker::OnPauseStateChanged(bool paused) {
    if (!paused) return;
    Prefs::SetFloat(kAverageKey, static_cast<float>(AverageFPS()));
    Prefs::SetInt(kSpikeCountKey, SpikeCount());
    Prefs::SetFloat(kUnstableKey, static_cast<float>(TotalUnstableDuration()));
}

void FPSTracker::OnNewSession() {
    for (const std::string_view key : {kAverageKey, kSpikeCountKey, kUnstableKey}) Prefs::DeleteKey(key);
    State().session = {};
}

double FPSTracker::AverageFPS() { return State().session.averageFps; }
int FPSTracker::SpikeCount() { return State().session.spikeCount; }
double FPSTracker::TotalUnstableDuration() { return State().session.totalUnstableDuration; }

void FPSTracker::AddStabilityChangedListener(Delegate<bool> listener) {
    State().onStabilityChanged += std::move(listener);
}
void FPSTracker::RemoveStabilityChangedListener(const Delegate<bool>& listener) {
    State().onStabilityChanged -= listener;
}

std::string FPSTracker::GetServiceLog() {
    const Measurements& session = State().session;
    return Format(
        "average fps: {}\nstable fps: {}\nspike count: {}\ntotal unstable period: {}\nis stable: {}"
        "\nrecorded fps queue{}\ntime passed: {}",
        session.averageFps, session.stableFps, session.spikeCount, session.totalUnstableDuration, session.isStable,
        BrenicJson::Prettify(BrenicJson::Serialize(session.recorded)), session.timePassed);
}

}  // namespace Kleb::Brenic::GameData
