#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace Engine {

class Voice;

/// Plays one clip at a time, in real time whatever the time scale. It keeps its position and state just the same
/// when there is no sound device. Disabling it stops it.
class AudioSource : public Component {
public:
    /// Takes effect with the next Play.
    std::shared_ptr<AudioClip> clip;
    /// Changes of these three are heard from the next frame on.
    float volume = 1;
    float pitch = 1;
    bool loop = false;

    /// Goes on after Pause; otherwise starts from the beginning.
    void Play();
    void Pause();
    void UnPause();
    void Stop();
    /// False while paused, and after the end of a clip that does not loop.
    bool IsPlaying() const;

    /// Seconds into the clip.
    float Position() const;

protected:
    void LateUpdate() override;
    void OnDisable() override { Stop(); }

private:
    /// Owned by the mixer; gone once the sound has ended.
    Ref<Tracked> _voice;
    Voice* CurrentVoice() const;
};

}  // namespace Engine
