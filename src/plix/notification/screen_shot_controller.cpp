#include "plix/notification/screen_shot_controller.h"

#include <algorithm>

#include "engine/core/workers.h"
#include "engine/runtime/device.h"
#include "engine/storage/files.h"
#include "plix/level/mechanisms/level_create_mechanism.h"
#include "plix/notification/notification_manager.h"
#include "plix/services/actions.h"
#include "plix/services/log/logger.h"
#include "plix/services/preload_manager.h"

namespace Plix {
namespace {

/// Whether that level object is the current one, the next one, or neither.
NotificationType RoleOf(const std::string& levelName) {
    if (levelName == LevelCreateMechanism::GetLevelName(GameMode::Regular, 0))
        return NotificationType::RegularCurrentLevel;
    if (levelName == LevelCreateMechanism::GetLevelName(GameMode::Regular, 1))
        return NotificationType::RegularNextLevel;
    return NotificationType::None;
}

}  // namespace

void ScreenShotController::OnEnable() {
    Listen(Actions::OnRegularCurrentLevelLoaded, {this, &ScreenShotController::StartTakeScreenshot});
    Listen(Actions::OnRegularNextLevelLoaded, {this, &ScreenShotController::StartTakeScreenshot});
}

void ScreenShotController::StartTakeScreenshot(const std::string& levelName) {
    if (PreloadManager::Instance()->isLowPerformanceDevice) return;
    if (LevelCreateMechanism::GetGameModeFromLevelObjectName(levelName) != GameMode::Regular) return;
    const NotificationType role = RoleOf(levelName);
    if (role == NotificationType::None || _levelsToTakeSS.emplace(levelName, role).second) {
        StartSequence(TakeSSAsync(levelName));
    }
}

Sequence ScreenShotController::TakeSSAsync(std::string levelName) {
    co_await WaitUntil([this] { return !_isCapturing; });
    const Ref<SceneObject> copy = PrepareForScreenShot(levelName);
    if (!copy) co_return;

    _isCapturing = true;
    try {
        co_await NextFrame();
        co_await WriteScreenShot(levelName);
    } catch (const std::exception& error) {
        Console::LogException(error);
    }
    // At once, or the next capture would find it under the camera.
    if (copy) copy->DestroyImmediately();
    if (ssCamera) ssCamera->SetEnabled(false);
    _isCapturing = false;
}

SceneObject* ScreenShotController::PrepareForScreenShot(const std::string& levelName) const {
    const auto levels = LevelCreateMechanism::Instance();
    if (!levels->GetLevelWithHOFromLevelName(levelName)) {
        Logger::Log(LogTopic::LEVELLIST, "LevelWithDifferenceInfoList is null");
        return nullptr;
    }
    SceneObject* copy = levels->current.at(levelName)->Clone(ssBase);
    copy->name = "LevelPictureCopy";
    copy->SetActive(true);
    copy->SetLocalPosition(Vec2(0));
    copy->localScale = 1.0f / ssBase->localScale;
    return copy;
}

Task<Bytes> ScreenShotController::TakeScreenshotAsync(int width, int height) {
    ssCamera->SetEnabled(true);
    // Over the next frames: the whole picture at once would add all of its drawing and reading back to one frame.
    Bitmap picture = co_await ssCamera->CaptureLater(width, height);
    if (Device::Get().isDebugBuild) co_return std::move(picture).EncodePng();
    // The worker frees the picture too, since its megabytes would cost a frame of play.
    co_return co_await RunOnWorker([picture = std::move(picture)]() mutable {
        Bitmap encoded = std::move(picture);
        return std::move(encoded).EncodePng();
    });
}

Sequence ScreenShotController::WriteScreenShot(std::string levelName) {
    Bytes png = co_await TakeScreenshotAsync(kWidth, kHeight);

    // The player may have moved on meanwhile.
    const NotificationType role = RoleOf(levelName);
    if (role == NotificationType::None) co_return;
    // Both files from one job, which copies nothing and frees the picture itself: on the main thread either would cost
    // a frame of play.
    co_await RunOnWorker(
        [icon = NotificationManager::LargeIconPath(role), big = NotificationManager::BigPicturePath(role),
         png = std::move(png)]() mutable {
            const Bytes picture = std::move(png);
            Files::WriteBytes(icon, picture);
            Files::WriteBytes(big, picture);
        },
        Lane::InOrder);
    if (role == NotificationType::RegularCurrentLevel) Actions::CreateNotifications(role);
}

Future<std::vector<Color>> ScreenShotController::ReverseColorsVerticallyAsync(std::vector<Color> colors, int width,
                                                                              int height) {
    return RunOnWorker([colors = std::move(colors), width, height]() mutable {
        if (std::ssize(colors) != std::ptrdiff_t{width} * height) throw std::invalid_argument("Not a whole picture");
        const auto row = [&](int index) { return colors.begin() + std::ptrdiff_t{index} * width; };
        for (int y = 0; y < height / 2; ++y) std::swap_ranges(row(y), row(y + 1), row(height - 1 - y));
        return std::move(colors);
    });
}

}  // namespace Plix
