/*
 * Makes a picture or a video of the won level on a prepared stage, writes it to a file and hands
 * that to the device's share sheet. An image is one capture, encoded on a worker. A video is
 * captured frame by frame while buttons are blocked, under a time limit. Both use the same stage,
 * so starting a video stops a running image. Every end of a video, whether it is done, failed or
 * timed out, goes through EndVideo, which clears the stage and frees the buttons.
 */
#include "plix/ui/share/popup_share.h"

#include "engine/core/format.h"
#include "engine/core/workers.h"
#include "engine/runtime/application.h"
#include "engine/storage/files.h"
#include "engine/tween/tweens.h"
#include "platform/deployment.h"
#include "platform/services/native_share.h"
#include "plix/services/log/logger.h"
#include "plix/services/media/plix_video_capture.h"
#include "plix/services/platform_detect.h"
#include "plix/services/sdk/analytics_controller.h"
#include "plix/services/sdk/sdk_manager.h"
#include "plix/ui/level_numbers.h"
#include "plix/ui/ui_manager.h"

namespace Plix {
namespace {

constexpr const char* kGameName = "Vondrel";
constexpr int kImageWidth = 1650;
constexpr int kImageHeight = 2400;
constexpr float kAndroidFps = 15;
constexpr float kProgressFadeTime = 0.2f;
constexpr float kVideoTimeOut = 60;

// The E keeps the two lists apart: explorer stage 7 ends in "-E7", regular level 7 in "-7".
std::string FileStem() { return Format("{}-{}{}", kGameName, IsExplorerMode() ? "E" : "", CompletedInCurrentList()); }

/// The player's own store comes first.
std::string StoreLinks() {
    const Platform::Deployment& deployment = Platform::Deployment::Get();
    const std::string ios = Format("\nApp Store:\n{}\n", deployment.appStoreUrl);
    const std::string android = Format("\nGoogle Play:\n{}\n", deployment.googlePlayUrl);
    return PlatformDetect::IsAndroid() ? android + ios : ios + android;
}

Bytes ToBgra(Bitmap bitmap) {
    // Swaps the first and third byte of each pixel in place; the pixels must come as four bytes
    // each.
    for (std::size_t i = 0; i < bitmap.pixels.size(); i += 4) std::swap(bitmap.pixels[i], bitmap.pixels[i + 2]);
    return std::move(bitmap.pixels);
}

void LogFailure(std::string_view reason) {
    Logger::Log(LogType::Error, LogTopic::SHARE, Format("Video not shared: {}", reason));
}

PopupShare& ThePopup() { return UIManager::PopupAs<PopupShare>(PopupName::Share); }

}  // namespace

void PopupShare::OnOpenStart() {
    videoProgressHolder->Object()->SetActive(false);
    _infoText = SDKManager::Localization::GetText("ShareMessage") + "\n";
}

void PopupShare::ShareImage() {
    // The picture is encoded on a worker, and a second tap meanwhile would open a second sheet.
    if (!_imageSequence.IsRunning()) _imageSequence = StartSequence(MakeImage());
}

Sequence PopupShare::MakeImage() {
    const std::string path = Format("{}/{}.png", Paths::Get().temporaryCache, FileStem());
    stage.Prepare();
    stage.HideItems();
    // The capture waits for the end of the frame, after the stage has been changed.
    co_await EndOfFrame();
    Bitmap picture = stage.ssCamera->Capture(kImageWidth, kImageHeight);
    // The bitmap holds all that is needed from here on, so the stage is given back before the slow
    // encoding.
    stage.Clear();
    // The path is copied, as it is used again below; the bitmap is moved to spare a copy. The
    // sheet opens after the file has been written.
    co_await RunOnWorker(
        [path, picture = std::move(picture)]() mutable { Files::WriteBytes(path, std::move(picture).EncodePng()); });
    ShowSheet(path, false);
}

void PopupShare::ShareVideo() {
    if (PlatformDetect::IsAndroid()) timeline.fps = kAndroidFps;
    // Both sequences work on the one stage, so neither may still run when the new video starts.
    _imageSequence.Stop();
    _videoSequence.Stop();
    UIButton::SetGlobalInput(false);
    _safetyTimeOut.Kill();
    // A stopped sequence does not reach the EndVideo at its own end, so the time limit calls it
    // here; otherwise the buttons would stay blocked.
    _safetyTimeOut = Tweens::DelayedCall(this, kVideoTimeOut, [this] {
        _videoSequence.Stop();
        LogFailure("it took too long");
        EndVideo();
    });

    // A fade-out left from an earlier video would work against the new fade-in.
    Tweens::Kill(videoProgressHolder);
    videoProgressHolder->alpha = 0;
    videoProgressHolder->Object()->SetActive(true);
    Tweens::Fade(videoProgressHolder, 1, kProgressFadeTime);
    _videoSequence = StartSequence(MakeVideo());
}

Sequence PopupShare::MakeVideo() {
    // Errors from the recording end here as a log entry, so that EndVideo below still runs.
    try {
        const std::string path = co_await RecordVideo();
        path.empty() ? LogFailure("there is no video") : ShowSheet(path, true);
    } catch (const std::exception& error) {
        LogFailure(error.what());
    }
    EndVideo();
}

Task<std::string> PopupShare::RecordVideo() {
    stage.Prepare();
    // Checked before the recording starts, so there is none to finish; the empty path tells
    // MakeVideo to log the failure.
    if (stage.ItemCount() == 0) co_return "";
    stage.DetachShadows();
    PlixVideoCapture::StartRecording(FileStem(), static_cast<float>(width), static_cast<float>(height), timeline.fps);
    const int frames = timeline.AnimatedFrames(stage.ItemCount()) + timeline.FinalFrames();
    for (int frame = 0; frame < frames; ++frame) {
        stage.ShowFrame(timeline, frame);
        co_await EndOfFrame();
        // The time stamp comes from the frame's number, not from the clock, so slow captures do
        // not slow the video down: at 15 frames a second, frame 30 lies at 2 seconds.
        PlixVideoCapture::AppendFrame(ToBgra(stage.ssCamera->Capture(width, height)), frame / double{timeline.fps});
    }
    co_return PlixVideoCapture::FinishRecording();
}

void PopupShare::EndVideo() {
    // Otherwise the time limit would strike after a video that has already ended, and could clear
    // the stage under a later image.
    _safetyTimeOut.Kill();
    stage.Clear();
    UIButton::SetGlobalInput(true);
    Tweens::Kill(videoProgressHolder);
    Tweens::Fade(videoProgressHolder, 0, kProgressFadeTime);
}

void PopupShare::ShowSheet(const std::string& path, bool isVideo) const {
    // Holds its own copy of the path, because the sheet may report after this function has
    // returned.
    const auto report = [path, isVideo](Platform::ShareResult result, const std::optional<std::string>& target) {
        Logger::Log(LogType::Warning, LogTopic::SHARE,
                    Format("Share result: {}, selected app: {}", result, target.value_or("")));
        AnalyticsController::LogEvent_Share(isVideo, ToText(result), target.value_or("null"));
        // The file has to last until the sheet reports its result, so it is deleted here and not
        // after the call to Share.
        Files::Delete(path);
    };
    Platform::NativeShare::Get().Share({.files = {path},
                                        .subject = kGameName,
                                        .text = _infoText + StoreLinks(),
                                        .title = kGameName,
                                        .callback = report});
}

void ButtonShare::EarlyInit() {
    // The override replaces the base's set-up, so that is called first.
    NamedButton::EarlyInit();
    iosIcon->SetActive(PlatformDetect::IsIOS());
    androidIcon->SetActive(!PlatformDetect::IsIOS());
}

void ButtonShare::OnClick() { UIManager::Instance()->OpenPopup(PopupName::Share); }

void ButtonShareImage::OnClick() { ThePopup().ShareImage(); }

void ButtonShareVideo::OnClick() { ThePopup().ShareVideo(); }

}  // namespace Plix
