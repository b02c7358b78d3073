/*
 * Plays sounds, music and haptics through their handlers and judges them by what comes out:
 * captured audio samples for the first two, journaled patterns for the last. The fixture opens the
 * capture before it builds the sound objects, and Peak turns a second of samples into one
 * loudness. The switches live in UserData.
 */
#include "plix/scenes/sound.h"

#include <gmock/gmock.h>

#include "engine/audio/audio.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/services/media/audio_handler.h"
#include "plix/services/media/haptic_handler.h"
#include "support/running_phone.h"

namespace Plix {
namespace {

// A peak between the two limits satisfies neither, so a faint remainder does not pass for silence,
// nor for an audible effect.
constexpr float kAudible = 0.02f;
constexpr float kSilent = 0.001f;

class GameSound : public Testing::RunningPhone {
protected:
    GameSound() {
        Audio::OpenCapture();
        BuildSound();
    }

    static AudioHandler& Handler() { return *AudioHandler::Instance(); }

    /// The loudest sample of the coming second, after a moment for what has just been stopped.
    static float Peak() {
        RunSeconds(0.05);
        // Throws away what was captured during the short wait, so that the tail of a stopped sound
        // does not count towards the peak.
        Audio::TakeCaptured();
        RunSeconds(1);
        float peak = 0;
        for (const float sample : Audio::TakeCaptured()) peak = std::max(peak, std::abs(sample));
        return peak;
    }
};

TEST_F(GameSound, EffectsAreHeardUnlessSwitchedOff) {
    for (const SoundName sound : EnumValues<SoundName>()) {
        Handler().PlaySound(sound, 0.1f);
        EXPECT_GT(Peak(), kAudible) << EnumName(sound);
        // An effect plays on an object that bears its name. Waiting until it has gone keeps it
        // from being heard in the measurement of the next one.
        ASSERT_TRUE(RunUntil([&] { return !Shown(EnumName(sound)); }));
    }
    Handler().PlayFoundSound(5, 10);
    EXPECT_FLOAT_EQ(Shown("FindHiddenObject5")->RequireComponent<AudioSource>()->pitch, 1.15f);
    RunSeconds(3);

    UserData::Sound.Set(false);
    Handler().PlaySound(SoundName::Success);
    Handler().PlayFoundSound(1, 10);
    EXPECT_LT(Peak(), kSilent);
}

TEST_F(GameSound, MusicFollowsItsSwitchAndTakesItsTracksInTurn) {
    const auto setMusic = [](bool on) {
        UserData::Music.Set(on);
        // ToggleMusic takes no argument, so the switch has to be stored before the call that
        // applies it.
        Handler().ToggleMusic();
    };
    setMusic(false);
    Handler().PlayMusic(MusicName::GameplayMusic);
    EXPECT_LT(Peak(), kSilent);
    setMusic(true);
    EXPECT_GT(Peak(), kAudible);
    setMusic(false);
    EXPECT_LT(Peak(), kSilent);
    setMusic(true);
    EXPECT_GT(Handler().GetActiveMusicProgress(), 0) << "it goes on where it was";

    // The PlayMusic above took a turn as well, though the music was off then, so these calls go on
    // with 1, 0, 1.
    for (const int order : {1, 0, 1}) {
        Handler().PlayMusic(MusicName::GameplayMusic);
        EXPECT_EQ(Handler().GetMusicOrder(), order);
    }
    Handler().SetActiveMusicVolume(0, false);
    RunSeconds(0.4);
    EXPECT_LT(Peak(), kSilent);
}

TEST_F(GameSound, HapticsFollowTheirSwitch) {
    const auto haptics = HapticHandler::Instance();
    // Asked for first but delayed by half a second, this comes last. It plays although the switch
    // is turned off at 0.1 seconds, so the switch counts when the call is made and not when the
    // delay ends. The FindHO call made after that leaves no pattern. Infinite health turns the
    // heavy impact of a missed click into a light one.
    haptics->Vibrate(HapticReason::Success, 0.5f);
    haptics->Vibrate(HapticReason::MissClick);
    RunSeconds(0.1);
    UserData::AddInfiniteHealth(5);
    haptics->Vibrate(HapticReason::MissClick);
    UserData::Haptic.Set(false);
    haptics->Vibrate(HapticReason::FindHO);
    RunSeconds(1);

    std::vector<std::string> patterns;
    for (const auto& call : Journal("haptics")) patterns.push_back(call["pattern"]);
    EXPECT_THAT(patterns, testing::ElementsAre("HeavyImpact", "LightImpact", "Success"));
}

}  // namespace
}  // namespace Plix
