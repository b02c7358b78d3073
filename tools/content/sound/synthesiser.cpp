/*
 * Adds up the sine waves of every note in one buffer that grows as needed, then shapes the whole.
 * Reverb comes before the wrap so that its tail also carries over to the start of a loop. Levels
 * are set after both, since each can raise the peak.
 */
#include "sound/synthesiser.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Content {
namespace {

using Samples = std::vector<float>;

constexpr double kReverbSeconds = 2;
constexpr float kInaudible = 0.001f;

std::size_t SampleAt(double seconds) { return std::lround(seconds * kSampleRate); }

// Flat at both ends and held at 0 or 1 outside them, so levels and slides start and stop without a
// jerk.
double Ease(double progress) {
    const double t = std::clamp(progress, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

void Play(const Note& note, Samples& mix) {
    const Instrument& instrument = *note.instrument;
    const double seconds = note.length + instrument.release;
    const std::size_t start = SampleAt(note.start);
    const std::size_t count = SampleAt(seconds);
    mix.resize(std::max(mix.size(), start + count));
    for (const Instrument::Partial& partial : instrument.partials) {
        // A wave at or above half the sample rate would fold back as a false lower tone. A
        // marimba's 9.9 partial at 1760 Hz would be 17424 Hz, over the limit of 16000, so it is
        // left out.
        if (std::max(note.pitch, note.endPitch) * partial.ratio >= kSampleRate / 2) continue;
        const double fade = std::exp(-1 / (partial.decay * kSampleRate));
        double level = note.volume * partial.level;
        double phase = 0;
        for (std::size_t i = 0; i < count; ++i, level *= fade) {
            const double time = static_cast<double>(i) / kSampleRate;
            const double envelope = Ease(time / instrument.attack) * Ease((seconds - time) / instrument.release);
            mix[start + i] += level * envelope * std::sin(phase);
            const double pitch = std::lerp(note.pitch, note.endPitch, Ease(time / note.length));
            // Adding up the phase keeps the wave unbroken while the pitch slides; working it out
            // from the time would make it jump.
            phase += 2 * std::numbers::pi * pitch * partial.ratio / kSampleRate;
        }
    }
}

/// Dull echoes at unrelated distances, smeared by all-pass filters.
void AddReverb(Samples& mix, double amount) {
    constexpr std::size_t kEchoDelays[] = {1117, 1277, 1423, 1559, 1693, 1867};
    constexpr std::size_t kSmearDelays[] = {163, 241, 401};
    constexpr float kFeedback = 0.76f;
    constexpr float kDamping = 0.35f;
    constexpr float kSmear = 0.6f;
    mix.resize(mix.size() + SampleAt(kReverbSeconds));
    Samples wet(mix.size());
    for (const std::size_t delay : kEchoDelays) {
        Samples line(delay);
        float dulled = 0;
        for (std::size_t i = 0; i < mix.size(); ++i) {
            // This slot was written `delay` samples ago, so it must be read before it is
            // overwritten. The feedback below 1 makes each round quieter.
            float& echo = line[i % delay];
            wet[i] += echo / std::size(kEchoDelays);
            dulled = std::lerp(echo, dulled, kDamping);
            echo = mix[i] + dulled * kFeedback;
        }
    }
    for (const std::size_t delay : kSmearDelays) {
        Samples line(delay);
        for (std::size_t i = 0; i < wet.size(); ++i) {
            const float delayed = line[i % delay];
            line[i % delay] = wet[i] + delayed * kSmear;
            wet[i] = delayed - line[i % delay] * kSmear;
        }
    }
    for (std::size_t i = 0; i < mix.size(); ++i) mix[i] += wet[i] * amount;
}

void WrapAround(Samples& mix, std::size_t length) {
    // In a loop of 64000 samples, sample 64100 is added to sample 100. A tail longer than the loop
    // wraps more than once.
    for (std::size_t i = length; i < mix.size(); ++i) mix[i % length] += mix[i];
    mix.resize(length);
}

void Normalise(Samples& mix, double peak) {
    const auto [lowest, highest] = std::ranges::minmax(mix);
    for (float& sample : mix) sample *= peak / std::max(-lowest, highest);
}

}  // namespace

std::vector<float> Synthesise(const Score& score) {
    Samples mix;
    for (const Note& note : score.notes) Play(note, mix);
    if (score.reverb > 0) AddReverb(mix, score.reverb);
    if (score.loopLength > 0) WrapAround(mix, SampleAt(score.loopLength));
    Normalise(mix, score.peak);
    // A loop must keep its exact length, so only a sound that plays once loses its quiet end.
    if (score.loopLength == 0) {
        while (!mix.empty() && std::abs(mix.back()) < kInaudible) mix.pop_back();
    }
    return mix;
}

}  // namespace Content
