/*
 * Passes each call to the one Mixer; TakeCaptured moves the samples out, so the next capture
 * starts from an empty buffer.
 */
#include "engine/audio/audio.h"

#include "engine/audio/mixer.h"

namespace Engine {

void Audio::OpenDevice() { Mixer::Get().OpenDevice(); }
void Audio::OpenCapture() { Mixer::Get().OpenCapture(); }
std::vector<float> Audio::TakeCaptured() { return std::exchange(Mixer::Get().captured, {}); }
void Audio::SetPaused(bool paused) { Mixer::Get().isPaused = paused; }
bool Audio::IsPaused() { return Mixer::Get().isPaused; }

}  // namespace Engine
