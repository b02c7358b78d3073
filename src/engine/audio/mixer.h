#pragma once

#include <list>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/future.h"

namespace Engine {

/// One clip being played. The frame loop's clock moves it on, and the device follows.
class Voice : public Tracked {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool isPaused = false;
    bool isStopped = false;
    double position = 0;

private:
    friend class Mixer;
    unsigned _source = 0;
    bool _isHeard = false;
    double _movedAt = 0;
};

/// The one user of OpenAL, behind Audio and AudioSource.
class Mixer {
public:
    static Mixer& Get();
    Mixer();
    ~Mixer();

    void OpenDevice();
    void OpenCapture();
    /// The voice is heard from the end of this frame, and destroyed when it has ended.
    Voice* Start(std::shared_ptr<AudioClip> clip);

    bool isPaused = false;
    std::vector<float> captured;

private:
    struct Output;

    void EndFrame();
    void Advance(Voice& voice) const;
    void Drive(Voice& voice);
    unsigned BufferOf(const std::shared_ptr<AudioClip>& clip);
    void Capture();

    std::unique_ptr<Output> _output;
    std::list<Voice> _voices;
    /// A buffer's name is 0 while a worker reads the clip.
    std::map<std::shared_ptr<AudioClip>, unsigned> _buffers;
    bool _wasHeld = false;
};

}  // namespace Engine
