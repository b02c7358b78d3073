#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/enum_names.h"
#include "engine/tween/tween.h"
#include "plix/plix.h"

namespace Plix {

// clang-format off
enum class SoundName {
    MissClick = 0, Fail = 1, Success = 2, Hint = 3, ButtonClick = 4, HintShard = 10, ChestOpen = 12,
    RegularLevelEnd = 13, Countdown = 15, ChestCollect = 17, CountdownEnd = 18, TickTock = 19, DoubleRewards = 20,
    DailySoftWin = 21, MissionProgress = 22, MissionRewardReady = 23,
};
// clang-format on
ENGINE_ENUM_NAMES(SoundName, MissClick, Fail, Success, Hint, ButtonClick, HintShard, ChestOpen, RegularLevelEnd,
                  Countdown, ChestCollect, CountdownEnd, TickTock, DoubleRewards, DailySoftWin, MissionProgress,
                  MissionRewardReady)

enum class MusicName { None = 0, MainMenuMusic = 1, GameplayMusic = 2 };

struct SoundInfo {
    std::shared_ptr<AudioClip> audioClip;
    float pitch = 1;
    float volume = 1;
};

struct MusicInfo {
    Ref<AudioSource> music;
    /// The track's normal volume.
    float initVolume = 1;
};

/// The tracks of one music. The gameplay music takes them in turn; any other uses the first.
struct MusicInfos {
    std::vector<MusicInfo> musics;
};

/// Plays the sound effects and the music, as far as the player's switches allow.
class AudioHandler : public Component, public SingleInstance<AudioHandler> {
public:
    std::map<SoundName, SoundInfo> sounds;
    std::map<MusicName, MusicInfos> musics;

    // The sound of a find: its volume, and its pitch at the start of a level and at the last item.
    std::shared_ptr<AudioClip> findHOAudioClip;
    float volumeDiff = 1;
    float minPitchDiff = 1;
    float maxPitchDiff = 1;

    /// The music that belongs to the screen, also while music is switched off.
    MusicName activeMusic = MusicName::None;

    /// The delay is in seconds of game time.
    void PlaySound(SoundName sound, float delay = 0);
    void PlayFoundSound(int found, int total);

    void PlayMusic(MusicName music);
    void StopActiveMusic();
    /// `factor` multiplies the track's normal volume.
    void SetActiveMusicVolume(float factor, bool instant);
    /// Follows the music switch, after that has been changed.
    void ToggleMusic();

    std::string GetActiveMusicName() const;
    /// From 0 to 1.
    float GetActiveMusicProgress() const;
    int GetMusicOrder() const { return activeMusic == MusicName::GameplayMusic ? _gameplayMusicOrder : 0; }

    static void Mute();
    static void UnMute();

protected:
    void OnCreate() override { SetInstance(this); }

private:
    const MusicInfo& CurrentTrack() const;

    int _gameplayMusicCounter = 0;
    int _gameplayMusicOrder = 0;
    Tween _musicTween;
};

}  // namespace Plix
