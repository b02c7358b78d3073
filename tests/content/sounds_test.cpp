/*
 * Loads the game's sounds and examines their samples for faults that a listener would hear: too
 * quiet, too loud, or a click at an end or at the seam of a loop. Every clip passes through
 * SamplesOf, which checks the loudness, before its ends are looked at.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "support/running_engine.h"

namespace {

using Engine::AudioClip;

class Sounds : public Testing::RunningEngine {
protected:
    /// Also checks that the sound can be heard and has room to spare.
    static std::vector<std::int16_t> SamplesOf(const AudioClip& clip) {
        const auto bytes = clip.ReadSamples();
        std::vector<std::int16_t> samples(bytes.size() / sizeof(std::int16_t));
        std::memcpy(samples.data(), bytes.data(), bytes.size());
        const auto [lowest, highest] = std::ranges::minmax(samples);
        // The minus works on an int, so even the lowest sample, -32768, gives 32768 without
        // overflow. The clip must hold at least one sample.
        const int peak = std::max<int>(-lowest, highest);
        EXPECT_GT(peak, 0.2 * INT16_MAX);
        EXPECT_LT(peak, 0.9 * INT16_MAX);
        return samples;
    }
};

TEST_F(Sounds, EffectsNeitherClipNorClickAtTheirEnds) {
    // About 0.3 percent of full scale. A sound that starts or stops further from zero jumps, and
    // the jump is heard as a click.
    constexpr int kSilence = 100;
    for (const std::string name :
         {"miss_click", "fail", "success", "hint", "button_click", "hint_shard", "chest_open", "regular_level_end",
          "countdown", "chest_collect", "countdown_end", "tick_tock", "double_rewards", "daily_soft_win",
          "mission_progress", "mission_reward_ready", "found"}) {
        SCOPED_TRACE(name);
        const auto samples = SamplesOf(*AudioClip::Load("sounds/" + name + ".wav"));
        EXPECT_LT(std::abs(samples.front()), kSilence);
        EXPECT_LT(std::abs(samples.back()), kSilence);
    }
}

TEST_F(Sounds, MusicDoesNotClipAndLoopsWithoutAClick) {
    for (const std::string name : {"music_menu", "music_play_1", "music_play_2"}) {
        SCOPED_TRACE(name);
        const auto clip = AudioClip::Load("sounds/" + name + ".wav");
        EXPECT_GT(clip->Length(), 30);
        auto samples = SamplesOf(*clip);

        // A click is a sharp bend in the wave. Move the seam inside, and compare it with what leads up to it.
        constexpr int kSeam = 400;
        // The last 400 samples come to the front, so the seam lies between 399, the old end, and
        // 400, the old beginning.
        std::ranges::rotate(samples, samples.end() - kSeam);
        // Zero on a straight line: 10, 20, 30 gives 0, while 10, 20, 0 gives 30.
        const auto bend = [&](int i) { return std::abs(samples[i - 1] - 2 * samples[i] + samples[i + 1]); };
        int usual = 0;
        for (int i = 1; i < kSeam - 1; ++i) usual = std::max(usual, bend(i));
        // Only these two bends reach across the seam; the loop above stops before them, so the
        // seam is not measured against itself.
        EXPECT_LE(std::max(bend(kSeam - 1), bend(kSeam)), 2 * usual);
    }
}

}  // namespace
