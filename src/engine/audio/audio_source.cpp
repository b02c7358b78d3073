/*
 * Controls a sound through a Voice that the Mixer owns and removes once it has ended. CurrentVoice
 * therefore looks the voice up anew for each call, and treats a stopped one as gone.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/mixer.h"

namespace Engine {

Voice* AudioSource::CurrentVoice() const {
    auto* voice = _voice.As<Voice>();
    return voice && !voice->isStopped ? voice : nullptr;
}

void AudioSource::Play() {
    if (const Voice* voice = CurrentVoice(); voice && voice->isPaused && voice->clip == clip) return UnPause();
    Stop();
    if (!clip || !IsActiveAndEnabled()) return;
    _voice = Mixer::Get().Start(clip);
    // Hands over volume, pitch and loop at once, so the mixer does not start the voice with other
    // values.
    LateUpdate();
}

void AudioSource::Pause() {
    if (Voice* voice = CurrentVoice()) voice->isPaused = true;
}

void AudioSource::UnPause() {
    if (Voice* voice = CurrentVoice()) voice->isPaused = false;
}

void AudioSource::Stop() {
    // Only marks the voice; the mixer frees its source at the end of the frame.
    if (Voice* voice = CurrentVoice()) voice->isStopped = true;
}

bool AudioSource::IsPlaying() const { return CurrentVoice() && !CurrentVoice()->isPaused; }
float AudioSource::Position() const { return CurrentVoice() ? static_cast<float>(CurrentVoice()->position) : 0; }

void AudioSource::LateUpdate() {
    Voice* voice = CurrentVoice();
    if (!voice) return;
    voice->volume = volume;
    voice->pitch = pitch;
    voice->loop = loop;
}

}  // namespace Engine
