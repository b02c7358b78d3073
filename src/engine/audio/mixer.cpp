/*
 * Moves every voice along by the real-time clock, and separately makes OpenAL sources follow the
 * voices when an output is open. Positions and endings thus work without a sound device. At each
 * frame's end the mixer captures, advances, drives and then removes finished voices, and this
 * order matters. A voice gets its source only once its clip's buffer is filled.
 */
#include "engine/audio/mixer.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>

#include "engine/audio/audio.h"
#include "engine/core/static.h"
#include "engine/core/workers.h"
#include "engine/math/math.h"
#include "engine/runtime/application.h"
#include "engine/time/time.h"

namespace Engine {
namespace {

// Reading a longer clip would be felt as a hitch.
constexpr float kLongestClipReadAtOnce = 5;
constexpr float kLowestPitch = 0.01f;

// OpenAL needs a pitch above zero. A pitch of -1 plays forwards at 1, and 0 becomes 0.01.
float SpeedOf(const Voice& voice) { return std::max(std::abs(voice.pitch), kLowestPitch); }

}  // namespace

struct Mixer::Output {
    Output(ALCdevice* opened, const ALCint* attributes)
        : device(opened), context(alcCreateContext(opened, attributes)) {
        alcMakeContextCurrent(context);
    }
    ~Output() {
        // A context must not be current when it is destroyed, and must be gone before its device
        // is closed.
        alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
    }

    ALCdevice* device;
    ALCcontext* context;
    /// For a capture: how many samples have been mixed since the application started.
    std::optional<std::int64_t> mixed;
};

Mixer& Mixer::Get() { return Static<Mixer>(); }

Mixer::Mixer() {
    Application::FrameEnded() += [this] { EndFrame(); };
}

Mixer::~Mixer() {
    if (!_output) return;
    // Sources go first, since a buffer still attached to one cannot be deleted. Both need the
    // context, which _output closes only later.
    for (const Voice& voice : _voices) alDeleteSources(voice._source ? 1 : 0, &voice._source);
    for (const auto& [clip, buffer] : _buffers) alDeleteBuffers(1, &buffer);
}

void Mixer::OpenDevice() {
    if (_output) return;
    if (ALCdevice* device = alcOpenDevice(nullptr)) _output = std::make_unique<Output>(device, nullptr);
    if (_output && _output->context) return;
    // Also closes a device that opened but got no context.
    _output = nullptr;
    Console::LogWarning("No sound device could be opened; the game plays on without sound.");
}

void Mixer::OpenCapture() {
    if (_output) return;
    const ALCint format[] = {ALC_FORMAT_CHANNELS_SOFT,
                             ALC_MONO_SOFT,
                             ALC_FORMAT_TYPE_SOFT,
                             ALC_FLOAT_SOFT,
                             ALC_FREQUENCY,
                             Audio::kCaptureRate,
                             0};
    _output = std::make_unique<Output>(alcLoopbackOpenDeviceSOFT(nullptr), format);
    _output->mixed = ToLong(Time::RealtimeSinceStartup() * Audio::kCaptureRate);
}

Voice* Mixer::Start(std::shared_ptr<AudioClip> clip) {
    Voice& voice = _voices.emplace_back();
    voice.clip = std::move(clip);
    voice._movedAt = Time::RealtimeSinceStartup();
    return &voice;
}

void Mixer::EndFrame() {
    // Renders the time just passed, with the sources still as the last Drive left them.
    if (_output && _output->mixed) Capture();
    for (Voice& voice : _voices) Advance(voice);
    // Changed between the two loops: Advance needs the state that held during the past frame,
    // Drive the one for the next.
    _wasHeld = isPaused || Application::IsPaused();
    if (_output) {
        for (Voice& voice : _voices) Drive(voice);
    }
    _voices.remove_if([](const Voice& voice) { return voice.isStopped && !voice._source; });
}

void Mixer::Advance(Voice& voice) const {
    const double now = Time::RealtimeSinceStartup();
    // The time is taken even when the voice is held, so a pause is not added to the position
    // afterwards.
    const double seconds = now - std::exchange(voice._movedAt, now);
    if (voice.isPaused || voice.isStopped || _wasHeld) return;
    voice.position += seconds * SpeedOf(voice);
    const float length = voice.clip->Length();
    if (voice.position < length) return;
    if (voice.loop && length > 0) {
        // In a clip of 2 seconds, 1.9 plus 0.3 goes on at about 0.2. A length of zero takes the
        // other branch, as it cannot be divided by.
        voice.position = std::fmod(voice.position, length);
    } else {
        // The device runs a little behind, and is left to play the last samples.
        ALint state = AL_STOPPED;
        if (voice._source) alGetSourcei(voice._source, AL_SOURCE_STATE, &state);
        voice.position = length;
        voice.isStopped = state != AL_PLAYING;
    }
}

void Mixer::Drive(Voice& voice) {
    if (voice.isStopped) {
        if (voice._source) alDeleteSources(1, &voice._source);
        voice._source = 0;
        return;
    }
    if (!voice._source) {
        const ALuint buffer = BufferOf(voice.clip);
        if (buffer) alGenSources(1, &voice._source);
        // No buffer yet, so the next frame tries again.
        if (!voice._source) return;
        alSourcei(voice._source, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcei(voice._source, AL_SOURCE_RELATIVE, AL_TRUE);
    }
    alSourcef(voice._source, AL_GAIN, Clamp01(voice.volume));
    alSourcef(voice._source, AL_PITCH, SpeedOf(voice));
    alSourcei(voice._source, AL_LOOPING, voice.loop);

    const bool isHeard = !voice.isPaused && !_wasHeld;
    // Acts only on a change, because alSourcePlay on a playing source would start it over.
    if (std::exchange(voice._isHeard, isHeard) == isHeard) return;
    isHeard ? alSourcePlay(voice._source) : alSourcePause(voice._source);
}

unsigned Mixer::BufferOf(const std::shared_ptr<AudioClip>& clip) {
    if (const auto known = _buffers.find(clip); known != _buffers.end()) return known->second;
    const auto fill = [clip] {
        const Bytes samples = clip->ReadSamples();
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        alBufferData(buffer, clip->Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                     static_cast<ALsizei>(samples.size()), clip->SampleRate());
        return buffer;
    };
    if (clip->Length() <= kLongestClipReadAtOnce) return _buffers[clip] = fill();
    RunOnWorker(fill).Then([this, clip](const Future<ALuint>& filled) { _buffers[clip] = filled.Get(); });
    // The 0 marks a read under way, so later frames do not start another; the worker's result
    // replaces it.
    return _buffers[clip] = 0;
}

void Mixer::Capture() {
    const std::int64_t due = ToLong(Time::RealtimeSinceStartup() * Audio::kCaptureRate);
    // A jump of the clock is not worth hours of samples.
    const auto count = std::min<std::int64_t>(due - *_output->mixed, Audio::kCaptureRate);
    // Set to the full due count even when fewer are mixed. A usual 0.02 seconds gives about 882
    // samples; a jump of 10 seconds gives 44100 and drops the rest.
    _output->mixed = due;
    if (count <= 0) return;
    captured.resize(captured.size() + static_cast<std::size_t>(count));
    // The pointer is to the first of the new samples, behind those not yet taken.
    alcRenderSamplesSOFT(_output->device, &captured.back() - count + 1, static_cast<ALCsizei>(count));
}

}  // namespace Engine
