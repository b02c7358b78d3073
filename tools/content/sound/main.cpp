// Turns a score into a WAV file.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <stdexcept>

#include "common/text_file.h"
#include "sound/synthesiser.h"

namespace Content {
namespace {

// Puts the lowest byte first: 32000 in 4 bytes is 00 7D 00 00. A negative sample wraps to unsigned
// on the way in, and its low 2 bytes are its two's complement form.
std::string LittleEndian(std::uint32_t value, int size) {
    std::string bytes;
    for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> 8 * i);
    return bytes;
}

// The size counts the body alone, without the tag and the size field. RIFF pads odd bodies, but
// all bodies here are even.
std::string Chunk(const char* tag, const std::string& body) { return tag + LittleEndian(body.size(), 4) + body; }

std::string EncodeWav(const std::vector<float>& samples) {
    constexpr int kPcm = 1;
    constexpr int kChannels = 1;
    constexpr int kSampleSize = 2;
    const std::string format = LittleEndian(kPcm, 2) + LittleEndian(kChannels, 2) + LittleEndian(kSampleRate, 4) +
                               LittleEndian(kSampleRate * kSampleSize, 4) + LittleEndian(kSampleSize, 2) +
                               LittleEndian(8 * kSampleSize, 2);
    std::string data;
    for (const float sample : samples)
        data += LittleEndian(std::lround(std::clamp(sample, -1.0f, 1.0f) * INT16_MAX), kSampleSize);
    return Chunk("RIFF", "WAVE" + Chunk("fmt ", format) + Chunk("data", data));
}

}  // namespace
}  // namespace Content

// The score is read and played before WriteFile is called, so a faulty score leaves the output
// file untouched.
int main(int count, char** arguments) try {
    using namespace Content;
    if (count != 3) throw std::runtime_error("usage: make_sound SCORE OUTPUT");
    WriteFile(arguments[2], EncodeWav(Synthesise(Score::Read(arguments[1]))));
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
}
