#pragma once

#include <string>

#include "engine/core/strings.h"
#include "plix/plix.h"

/// Turns frames into a video file, through the phone's recorder. An error of the recorder reaches the caller.
namespace Plix::PlixVideoCapture {

void StartRecording(const std::string& fileName, float width, float height, float fps);
/// Blue, green, red and alpha for each pixel, top row first. The time is in seconds.
void AppendFrame(const Bytes& pixelData, double timestamp);
/// Gives the path of the video, or "" on a platform without a recorder.
std::string FinishRecording();

}  // namespace Plix::PlixVideoCapture
