/*
 * Checks playback by ear and by clock. The first test captures the mixed output and measures the
 * loudness and pitch of a known tone while the source, the mixer and the application change state.
 * The second opens no capture and checks only the position that the source reports. Both play a
 * tone file that is written afresh into the data folder.
 */
#include "engine/audio/audio.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/runtime/application.h"
#include "engine/storage/files.h"
#include "engine/time/time.h"
#include "support/running_engine.h"

namespace Engine {
namespace {

constexpr int kRate = 32000;
constexpr int kToneHertz = 400;

class Sound : public Testing::RunningEngine {
protected:
    /// A source of two seconds of a tone at half the full level.
    AudioSource* MakeSource() {
        // The dots hold the place of the RIFF size. The widths of the values put next are those of
        // the header's fields: 16 bytes of format, PCM, one channel, the rate, bytes per second,
        // bytes per frame and bits per sample.
        std::string file = "RIFF....WAVEfmt ";
        const auto put = [&](auto value) { file.append(reinterpret_cast<const char*>(&value), sizeof value); };
        put(16), put(short{1}), put(short{1}), put(kRate), put(kRate * 2), put(short{2}), put(short{16});
        file += "data";
        put(kRate * 4);
        for (int i = 0; i < kRate * 2; ++i) put(static_cast<short>(16384 * std::sin(2 * kPi * kToneHertz * i / kRate)));
        Files::WriteText(dataFolder.Path() / "tone.wav", file);

        auto* source = SceneObject::Create("Tone")->AddComponent<AudioSource>();
        source->clip = std::make_shared<AudioClip>(dataFolder.Path() / "tone.wav");
        return source;
    }

    struct Heard {
        float peak = 0;
        int hertz = 0;
    };

    // Needs an open capture. The first frames are thrown away, so that sound from before a change
    // is not measured. Each upward crossing of zero in the quarter second adds 4: a tone of 400 Hz
    // crosses 100 times and reads as 400, and one crossing more or less shifts that by 4.
    static Heard Listen() {
        RunFrames(6);
        Audio::TakeCaptured();
        RunSeconds(0.25);
        const std::vector<float> samples = Audio::TakeCaptured();
        Heard heard{std::ranges::max(samples)};
        for (std::size_t i = 1; i < samples.size(); ++i) heard.hertz += samples[i - 1] < 0 && samples[i] >= 0 ? 4 : 0;
        return heard;
    }
};

TEST_F(Sound, PitchVolumeAndPausesAreHeard) {
    Audio::OpenCapture();
    AudioSource* source = MakeSource();
    source->loop = true;
    source->Play();
    const Heard plain = Listen();
    EXPECT_NEAR(plain.hertz, kToneHertz, 8);
    EXPECT_GT(plain.peak, 0.2f);

    source->pitch = 1.5f;
    source->volume = 0.5f;
    const Heard changed = Listen();
    EXPECT_NEAR(changed.hertz, kToneHertz * 1.5, 8);
    EXPECT_NEAR(changed.peak, plain.peak / 2, 0.02f);

    Audio::SetPaused(true);
    EXPECT_LT(Listen().peak, 0.001f);
    Audio::SetPaused(false);
    Application::Cover();
    EXPECT_LT(Listen().peak, 0.001f);
    Application::Uncover();
    // Longer than the clip of two seconds, so what is heard next can only come from the loop.
    RunSeconds(3);
    EXPECT_GT(Listen().peak, 0.1f) << "the loop has ended";

    source->Object()->Destroy();
    EXPECT_LT(Listen().peak, 0.001f);
}

TEST_F(Sound, ASourceKeepsTimeWithoutADevice) {
    AudioSource* source = MakeSource();
    EXPECT_EQ(source->clip->Length(), 2);
    Time::SetTimeScale(0);
    source->Play();
    RunSeconds(0.5);
    source->Pause();
    // Paused time must not count: half a second on either side of it makes a position of 1, and
    // 1.1 seconds more pass the end at 2.
    RunSeconds(5);
    source->Play();
    RunSeconds(0.5);
    EXPECT_NEAR(source->Position(), 1, 0.04f);
    RunSeconds(1.1);
    EXPECT_FALSE(source->IsPlaying());
}

}  // namespace
}  // namespace Engine
