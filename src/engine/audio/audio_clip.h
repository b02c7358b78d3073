#pragma once

#include <memory>
#include <string>

#include "engine/core/strings.h"

namespace Engine {

/// A sound: a WAV file of 16-bit samples in one or two channels.
class AudioClip {
public:
    /// Takes a path below the assets folder, such as "sounds/click.wav". Reads only the file's header, and gives the
    /// same clip for the same path. Throws when the file is missing or is no such sound.
    static std::shared_ptr<AudioClip> Load(const std::string& assetPath);
    explicit AudioClip(std::string path);

    /// The file's name without its ending.
    const std::string& Name() const { return _name; }
    /// In seconds.
    float Length() const;
    int Channels() const { return _channels; }
    int SampleRate() const { return _sampleRate; }
    Bytes ReadSamples() const;

private:
    std::string _path;
    std::string _name;
    int _channels = 0;
    int _sampleRate = 0;
    std::size_t _samplesStart = 0;
    std::size_t _sampleBytes = 0;
};

}  // namespace Engine
