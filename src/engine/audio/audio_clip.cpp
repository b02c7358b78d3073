/*
 * Walks the chunks of a WAV file once to learn its format and where its samples lie, and leaves
 * the samples on disk. ReadSamples opens the file anew for each call, so it relies on the file
 * staying unchanged after construction.
 */
#include "engine/audio/audio_clip.h"

#include <fstream>
#include <map>

#include "engine/core/static.h"
#include "engine/runtime/application.h"
#include "engine/storage/files.h"

namespace Engine {
namespace {

constexpr int kBytesPerSample = 2;
constexpr std::streamoff kFirstChunk = 12;

// Both records are filled straight from the file, so their fields must keep the file's order and
// sizes, without padding, on a little-endian machine.
struct ChunkHeader {
    char id[4];
    std::uint32_t size;
};

struct FormatChunk {
    std::uint16_t encoding;
    std::uint16_t channels;
    std::uint32_t sampleRate;
    std::uint32_t bytesPerSecond;
    std::uint16_t frameBytes;
    std::uint16_t bitsPerSample;
};

template <class T>
bool ReadRecord(std::istream& file, T& record) {
    return file.read(reinterpret_cast<char*>(&record), sizeof record).good();
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& assetPath) {
    // If the constructor throws, the entry stays null and the next Load tries again.
    auto& clip = Static<std::map<std::string, std::shared_ptr<AudioClip>>>()[assetPath];
    if (!clip) clip = std::make_shared<AudioClip>(Files::Combine(Paths::Get().assets, assetPath));
    return clip;
}

// _name is made from _path, so _path must stay declared before it.
AudioClip::AudioClip(std::string path) : _path(std::move(path)), _name(Files::StemOf(_path)) {
    const auto fileSize = static_cast<std::size_t>(Files::Size(_path));
    std::ifstream file(_path, std::ios::binary);
    FormatChunk format{};
    ChunkHeader chunk{};
    for (std::streamoff next = kFirstChunk; ReadRecord(file.seekg(next), chunk);) {
        const std::string_view id(chunk.id, sizeof chunk.id);
        const std::streamoff start = file.tellg();
        if (id == "fmt ") ReadRecord(file, format);
        if (id == "data") {
            _samplesStart = static_cast<std::size_t>(start);
            // A declared size may exceed what the file holds: with 1044 bytes and samples from 44,
            // at most 1000 are taken.
            _sampleBytes = std::min<std::size_t>(chunk.size, fileSize - _samplesStart);
        }
        // Chunks are padded to an even length. A "fmt " chunk of 16 bytes starting at 20 leads to
        // the next header at 36; one of 17 bytes would lead to 38.
        next = start + chunk.size + chunk.size % 2;
    }
    _channels = format.channels;
    _sampleRate = static_cast<int>(format.sampleRate);
    if (format.bitsPerSample != kBytesPerSample * 8 || _channels < 1 || _channels > 2 || _sampleRate <= 0 ||
        !_samplesStart) {
        throw FileError("Not a WAV file of 16-bit samples: " + _path);
    }
    // Only whole frames are kept: in stereo a frame is 4 bytes, so 1003 bytes become 1000.
    _sampleBytes -= _sampleBytes % static_cast<std::size_t>(kBytesPerSample * _channels);
}

float AudioClip::Length() const {
    return static_cast<float>(static_cast<double>(_sampleBytes) / kBytesPerSample / _channels / _sampleRate);
}

Bytes AudioClip::ReadSamples() const {
    Bytes samples(_sampleBytes);
    std::ifstream file(_path, std::ios::binary);
    file.seekg(static_cast<std::streamoff>(_samplesStart))
        .read(reinterpret_cast<char*>(samples.data()), std::ssize(samples));
    return samples;
}

}  // namespace Engine
