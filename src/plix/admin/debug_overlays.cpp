/*
 * Polls the game once per frame and writes what it finds into labels; each component waits for the
 * end of the boot first. The frame rate is derived from a smoothed frame time and shown at any
 * speed, but it enters the statistics only at normal speed. Once enough of that time has been
 * gathered, a single summary is logged, which also takes the memory peak from the linked
 * MemoryInfo.
 */
#include "plix/admin/debug_overlays.h"

#include <array>

#include "engine/core/format.h"
#include "engine/runtime/application.h"
#include "engine/time/time.h"
#include "plix/gameplay/game_manager.h"
#include "plix/gameplay/gameplay_manager.h"
#include "plix/services/log/logger.h"
#include "plix/services/media/audio_handler.h"
#include "plix/services/preload_manager.h"
#include "plix/ui/ui_manager.h"

namespace Plix {
namespace {

constexpr std::array kUnits{"B", "KB", "MB", "GB", "TB"};
constexpr double kUnitStep = 1024;

constexpr float kSmoothing = 0.1f;
constexpr float kMaxFps = 60;
constexpr float kNormalSpeedTolerance = 0.05f;
constexpr float kSummaryTime = 300;

}  // namespace

// Divides by 1024 until the amount is below that or the units run out, and rounds only at the end.
// 1536 bytes become 1.5 and show as "2KB". Comparing the absolute value scales negative amounts in
// the same way.
std::string MemoryInfo::BytesToString(std::int64_t byteCount) {
    auto amount = static_cast<double>(byteCount);
    std::size_t unit = 0;
    for (; std::abs(amount) >= kUnitStep && unit + 1 < kUnits.size(); ++unit) amount /= kUnitStep;
    return Format("{}{}", std::llrint(amount), kUnits[unit]);
}

void MemoryInfo::Update() {
    if (!PreloadManager::IsBootFinished()) return;
    const std::int64_t allocated = Application::AllocatedMemory();
    // The two limits start at the opposite ends of the range, so the first reading sets both.
    minAllocatedMemory = std::min(minAllocatedMemory, allocated);
    maxAllocatedMemory = std::max(maxAllocatedMemory, allocated);
    memoryText->text =
        Format("<color=#FFA500>{}</color> - <color=#008000>{}</color> - <color=#FF0000>{}</color>",
               BytesToString(allocated), BytesToString(minAllocatedMemory), BytesToString(maxAllocatedMemory));
}

void ShowInfo::Update() {
    if (!PreloadManager::IsBootFinished()) return;
    // Moves a tenth of the way towards the latest frame time, which evens out single spikes. It
    // starts at 0, so the first readings come out too high: one frame of 1/30 s gives about
    // 0.0033, or 300 fps, which the cap below turns into 60.
    _deltaTime += (Time::DeltaTime() - _deltaTime) * kSmoothing;
    // Rounds up, so 59.2 shows as 60. A frame time of 0 would divide by zero and counts as the
    // maximum instead.
    const float fps = _deltaTime > 0 ? std::ceil(std::min(1 / _deltaTime, kMaxFps)) : kMaxFps;
    fpsText->text = ToText(fps);
    ShowState();

    // Speeds from about 0.95 to 1.05 count as normal. Frames outside that range add neither to the
    // averages nor to the time.
    if (std::abs(Time::TimeScale() - 1) <= kNormalSpeedTolerance) {
        Record(fps);
        _time += Time::DeltaTime();
    }
    // The exchange is reached only once the time is up, so the flag is not set early and the
    // summary is logged a single time.
    if (_time > kSummaryTime && !std::exchange(_isLogged, true)) LogSummary();
}

void ShowInfo::ShowState() {
    status->text = Format("Status: {}", GameManager::Instance()->GetGameStatus());
    mode->text = Format("Mode: {}", GameManager::Instance()->GetGameMode());
    menu->text = Format("Menu: {}", UIManager::Instance()->activeMenu);
    popup->text = Format("Popup: {}", UIManager::Instance()->GetActivePopup());
    canControl->text = Format("GameplayClick: {}", GameplayManager::Instance()->canClick);
    canCZoomDrag->text = Format("Zoom&Drag: {}", GameplayManager::Instance()->canZoomAndDrag);
    globalInput->text = Format("GlobalInput: {}", UIButton::GetGlobalInput());
}

void ShowInfo::Record(float fps) {
    _cumulativeFps += fps;
    ++_fpsSaveCount;
    // The counters overlap: a frame at 12 fps raises all three.
    if (fps < 45) ++_minus45fpsCount;
    if (fps < 30) ++_minus30fpsCount;
    if (fps < 15) ++_minus15fpsCount;
    _averageFps = _cumulativeFps / static_cast<float>(_fpsSaveCount);
}

void ShowInfo::LogSummary() const {
    // 100.0 makes this a floating-point division, so 3 of 400 frames give 0.75. The count is not
    // zero here, since the time only grows in frames that Record has counted.
    const auto percent = [this](int count) { return ToFixedText(100.0 * count / _fpsSaveCount, 2); };
    Logger::Log(LogTopic::ADMIN,
                Format("Average FPS: {}, | < 45 FPS %: {} | < 30 FPS %: {} | < 15 FPS %: {} | Max Memory: {}",
                       ToFixedText(_averageFps, 2), percent(_minus45fpsCount), percent(_minus30fpsCount),
                       percent(_minus15fpsCount), MemoryInfo::BytesToString(memoryInfo->maxAllocatedMemory)));
}

void MusicDebugInfo::Update() {
    if (!PreloadManager::IsBootFinished()) return;
    const auto audio = AudioHandler::Instance();
    musicDebugInfoText->text =
        Format("{} {}", audio->GetActiveMusicName(), ToFixedText(audio->GetActiveMusicProgress(), 2));
}

}  // namespace Plix
