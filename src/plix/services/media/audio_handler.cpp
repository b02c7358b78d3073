#include "plix/services/media/audio_handler.h"

#include "engine/audio/audio.h"
#include "engine/core/format.h"
#include "engine/tween/tweens.h"
#include "plix/gameplay/data/user_data.h"

namespace Plix {
namespace {

// In seconds.
constexpr float kSoundAfterlife = 1;
constexpr float kMusicFade = 0.3f;

/// Plays the sound on an object of its own, which goes when it has ended.
void PlayOnce(std::string name, const SoundInfo& sound) {
    SceneObject* object = SceneObject::Create(std::move(name));
    auto* source = object->AddComponent<AudioSource>();
    source->clip = sound.audioClip;
    source->pitch = sound.pitch;
    source->volume = sound.volume;
    source->Play();
    Tweens::DelayedCall(object, sound.audioClip->Length() + kSoundAfterlife, [object] { object->Destroy(); });
}

}  // namespace

void AudioHandler::PlaySound(SoundName sound, float delay) {
    if (!UserData::Sound()) return;
    StartSequence([this, sound, delay]() -> Sequence {
        co_await WaitForSeconds(delay);
        PlayOnce(EnumName(sound), sounds.at(sound));
    });
}

void AudioHandler::PlayFoundSound(int found, int total) {
    if (!UserData::Sound()) return;
    const float progress = static_cast<float>(found) / static_cast<float>(std::max(total, 1));
    PlayOnce(Format("FindHiddenObject{}", found),
             {.audioClip = findHOAudioClip, .pitch = Lerp(minPitchDiff, maxPitchDiff, progress), .volume = volumeDiff});
}

const MusicInfo& AudioHandler::CurrentTrack() const {
    return musics.at(activeMusic).musics.at(static_cast<std::size_t>(GetMusicOrder()));
}

void AudioHandler::PlayMusic(MusicName music) {
    StopActiveMusic();
    activeMusic = music;
    if (!UserData::Music() || music == MusicName::None) return;

    if (music == MusicName::GameplayMusic) {
        _gameplayMusicOrder = _gameplayMusicCounter++ % static_cast<int>(musics.at(music).musics.size());
    }
    // A fade of the track's last turn would silence this one.
    _musicTween.Kill();
    const MusicInfo& track = CurrentTrack();
    track.music->volume = track.initVolume;
    track.music->Play();
}

void AudioHandler::StopActiveMusic() {
    if (activeMusic == MusicName::None) return;
    CurrentTrack().music->Stop();
    activeMusic = MusicName::None;
}

void AudioHandler::SetActiveMusicVolume(float factor, bool instant) {
    if (activeMusic == MusicName::None) return;
    const MusicInfo& track = CurrentTrack();
    const float target = track.initVolume * factor;
    if (instant) {
        track.music->volume = target;
        return;
    }
    _musicTween.Kill();
    _musicTween = Tweens::Field(track.music, track.music->volume, target, kMusicFade);
}

void AudioHandler::ToggleMusic() {
    if (activeMusic == MusicName::None) return;
    AudioSource& source = *CurrentTrack().music;
    if (!UserData::Music()) return source.Pause();
    source.UnPause();
    if (!source.IsPlaying()) PlayMusic(activeMusic);
}

std::string AudioHandler::GetActiveMusicName() const {
    return activeMusic == MusicName::None ? "None" : CurrentTrack().music->clip->Name();
}

float AudioHandler::GetActiveMusicProgress() const {
    if (activeMusic == MusicName::None) return 0;
    const AudioSource& source = *CurrentTrack().music;
    return source.Position() / source.clip->Length();
}

void AudioHandler::Mute() { Audio::SetPaused(true); }

void AudioHandler::UnMute() { Audio::SetPaused(false); }

}  // namespace Plix
