#pragma once

#include <vector>

/// The sound output as a whole. It is silent until it is opened, and while the application is paused.
namespace Engine::Audio {

constexpr int kCaptureRate = 44100;

/// Plays through the machine's sound device. Without one, says so in the log and stays silent.
void OpenDevice();
/// Mixes into memory instead, in step with the frame loop's clock.
void OpenCapture();
/// The mono samples, from -1 to 1, that were mixed since the last call.
std::vector<float> TakeCaptured();

/// Holds every source where it is.
void SetPaused(bool paused);
bool IsPaused();

}  // namespace Engine::Audio
