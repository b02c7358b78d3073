#include "plix/services/media/plix_video_capture.h"

#include "brenic/android/native_bridge_android.h"
#include "engine/core/console.h"
#include "engine/math/math.h"
#include "plix/services/platform_detect.h"

namespace Plix::PlixVideoCapture {
namespace {

using namespace Platform;
using Kleb::Brenic::Tools::NativeBridgeAndroid;

struct Recorder {
    JavaObject androidVideoCapture =
        JavaClass("com.plix.plixvideocapture.VideoCapture").CallStatic<JavaObject>("getInstance");
};

/// Null, after a log line, where there is none. `nativeFunction` is what an iOS build links in its place.
const JavaObject* FindRecorder(std::string_view nativeFunction) {
    if (PlatformDetect::IsAndroid()) return &Static<Recorder>().androidVideoCapture;
    Console::Log(PlatformDetect::IsIOS() ? "Dummy " + std::string(nativeFunction) + " called (non-iOS)."
                                         : "Video recording not supported on this platform.");
    return nullptr;
}

}  // namespace

void StartRecording(const std::string& fileName, float width, float height, float fps) {
    if (const JavaObject* recorder = FindRecorder("_StartRecording")) {
        recorder->Call("startRecording", NativeBridgeAndroid::HostActivity(), ToInt(width), ToInt(height), fps,
                       fileName);
    }
}

void AppendFrame(const Bytes& pixelData, double timestamp) {
    if (const JavaObject* recorder = FindRecorder("_AppendFrame")) recorder->Call("appendFrame", pixelData, timestamp);
}

std::string FinishRecording() {
    const JavaObject* recorder = FindRecorder("_FinishRecording");
    return recorder ? recorder->Call<std::string>("finishRecording") : "";
}

}  // namespace Plix::PlixVideoCapture
