/*
 * Scales the level rig by pinch, long press, button or editor key, and runs the scan tour over the
 * picture. The pinch, the long press and the smooth moves begin with KillAllTween, which stops
 * whatever else moves the rig, the DragHandler's glides included, and clears the state flags.
 * isSmoothZooming then keeps pinches and drags away until the smooth move has ended. LateUpdate
 * picks the button that fits the scale and records whether the rig moved; it waits for Reset,
 * which looks up the buttons.
 */
#include "plix/gameplay/touch/zoom_handler.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/time/time.h"
#include "engine/tween/tweens.h"
#include "plix/gameplay/game_manager.h"
#include "plix/gameplay/gameplay_manager.h"
#include "plix/gameplay/touch/drag_handler.h"
#include "plix/gameplay/touch/zoom_buttons.h"
#include "plix/gameplay/widgets.h"
#include "plix/services/actions.h"
#include "plix/services/game_data.h"
#include "plix/ui/tutorial/tutorial_manager.h"

namespace Plix {
namespace {

constexpr float kPinchPerSpeed = 0.001f;
constexpr float kHoldScale = 2;
constexpr float kFitButtonScale = 1.1f;
constexpr float kZoomOutSecondsPerScale = 0.4f;
constexpr float kGlideUnitsPerSecond = 24;
/// The tutorial teaches the pinch on its third target, under a hint.
constexpr int kFoundAtZoomLesson = 2;

constexpr float kScanScale = 2;
// The scan's pace, which quickens with every find.
constexpr float kScanSecondsPerUnit = 0.4f;
constexpr float kScanGainPerFind = 0.005f;

const ZoomAndDragFeatures& Features() { return GameData::Values().PLIX_zoom_and_drag_features; }

}  // namespace

void ZoomHandler::OnEnable() { Actions::OnGameStatusChanged += {this, &ZoomHandler::OnGameStatusChanged}; }

void ZoomHandler::OnDisable() { Actions::OnGameStatusChanged -= {this, &ZoomHandler::OnGameStatusChanged}; }

void ZoomHandler::OnGameStatusChanged(GameStatus status) {
    using enum GameStatus;
    if (status == LevelPaused || status == LevelFail || status == LevelSuccess) KillAllTween();
}

void ZoomHandler::Reset() {
    KillAllTween();
    zoomTarget->SetPosition(Vec2(0));
    zoomTarget->SetScale(1);
    zoomTarget->Child(0)->SetPosition(Vec2(0));
    _buttonFitToScreen = &Widgets::Button<ButtonFitToScreen>(CanvasName::BottomBar, ButtonName::FitToScreen);
    _buttonScan = &Widgets::Button<ButtonScan>(CanvasName::BottomBar, ButtonName::Scan);
    // The rig is back at scale 1, so the fit button counts as hidden and the scan button as shown;
    // the two ResetShown set opposite values.
    _buttonFitToScreen->ResetShown();
    _buttonScan->ResetShown();
}

void ZoomHandler::KillAllTween() {
    Tweens::Kill(zoomTarget);
    // Every step of a drag asks, and a search of the components casts each one that it passes.
    if (!_dragHandler) _dragHandler = GetComponent<DragHandler>();
    _dragHandler->KillAllTween();
    StopScan();
    // A killed tween may not reach the callback that clears this, and drags and pinches would stay
    // refused.
    isSmoothZooming = false;
}

void ZoomHandler::HandleTouchMove(const Touch&) {
    const auto& touches = Input::Touches();
    if (!IsCameraFree() || isSmoothZooming || touches.size() != 2) return;
    const bool isZoomLesson = TutorialManager::IsTutorialLevel() && Gameplay().GetFoundHOCount() == kFoundAtZoomLesson;
    if (Gameplay().IsHintActive() && !isZoomLesson) return;

    const Touch& first = touches[0];
    const Touch& second = touches[1];
    if (!_isStarted) {
        // The first call only checks that a finger is on the picture; once begun, the pinch may
        // leave it until a finger lifts.
        _isStarted = IsOnLevel(first.position) || IsOnLevel(second.position);
        return;
    }
    const float before =
        Distance(ToWorld(first.position - first.deltaPosition), ToWorld(second.position - second.deltaPosition));
    const float now = Distance(ToWorld(first.position), ToWorld(second.position));
    if (Time::DeltaTime() > 0) {
        ApplyPinchZoom((before - now) / Time::DeltaTime(), ToWorld((first.position + second.position) / 2.0f), false);
    }
    for (const Touch& touch : touches) GetTouchInfo(touch.fingerId)->isZoomed = true;
    isZoomedThisSession = true;
}

void ZoomHandler::ApplyPinchZoom(float pinchAmount, Vec2 center, bool closeElastic) {
    KillAllTween();
    constexpr float kGive = 1 - elasticZoomResistance;
    const float current = GetZoomAmount();
    float scale = current - zoomSpeed * pinchAmount * kPinchPerSpeed;
    if (scale > current && scale > maxScale) scale = current + (scale - current) * kGive;
    if (scale < current && scale < minScale) {
        const float shrink = current - scale;
        // The larger the shrink, the smaller the share that counts: 0.1 counts as 0.08 and 0.2 as
        // 0.12, each times kGive.
        scale = current - kGive * shrink * (1 - 2 * shrink);
    }
    if (closeElastic || !Features().IsElasticZoomActiveMin) scale = std::max(scale, minScale);
    if (closeElastic || !Features().IsElasticZoomActiveMax) scale = Clamp(scale, 0, maxScale);
    // PositionKeeping divides by the current scale on the next step, so a scale of 0 must not be
    // stored.
    if (scale <= 0) return;

    // The position comes first, because PositionKeeping needs the old scale. It is not clamped
    // here; the DragHandler springs the rig back on release.
    zoomTarget->SetPosition(PositionKeeping(center, scale));
    zoomTarget->SetScale(scale);
}

// Finds the rig position that keeps the same spot of the picture under the point while the scale
// changes. With the rig at 0, the point at 4 and a scale going from 1 to 2, the result is -4: the
// spot, now 8 from the rig's centre, is at 4 again.
Vec2 ZoomHandler::PositionKeeping(Vec2 point, float scale) const {
    const Vec2 position = zoomTarget->Position();
    return position + (1 - scale / GetZoomAmount()) * (point - position);
}

void ZoomHandler::HandleTouchEnd(const Touch&) {
    if (!IsCameraFree() || Gameplay().IsHintActive() || isScanStarting) return;
    _isStarted = false;
    if (GetZoomAmount() > maxScale) {
        Glide(ClampPositionBasedOnScale(zoomTarget->Position(), maxScale, false), maxScale, fixTweenDuration);
    } else if (GetZoomAmount() < minScale) {
        Glide(Vec2(0), minScale, fixTweenDuration);
    }
}

void ZoomHandler::HandleTouchHold(const Touch& touch) {
    if (!IsCameraFree() || Gameplay().IsHintActive() || !Features().IsOneFingerZoomActive) return;
    TouchInfo& info = *GetTouchInfo(touch.fingerId);
    if (Input::Touches().size() != 1 || info.isDragged || info.isZoomed) return;
    // ClickHandler accepts only times below the same limit, so one touch is never both a tap and a
    // hold.
    if (Time::Now() - info.startTime <= clickMaxDuration || !IsOnLevel(touch.position)) return;

    KillAllTween();
    if (GetZoomAmount() > kZoomedScale) {
        Glide(Vec2(0), minScale, fixTweenDuration);
    } else {
        const Vec2 position = PositionKeeping(ToWorld(touch.position), kHoldScale);
        Glide(ClampPositionBasedOnScale(position, kHoldScale, false), kHoldScale, fixTweenDuration);
    }
    // The mark makes the hold act once per touch and keeps its release from counting as a tap.
    info.isZoomed = isZoomedThisSession = true;
}

void ZoomHandler::EditorZoomIn() {
    if (!IsCameraFree()) return;
    Random& random = Random::Shared();
    const float scale = random.Range(1.2f, maxScale);
    const Vec2 spot{random.Range(-8, 8), random.Range(-12, 12)};
    Glide((scale - 1) * spot, scale, fixTweenDuration, Ease::OutQuad);
    isZoomedThisSession = true;
}

void ZoomHandler::EditorZoomOut() {
    if (IsCameraFree()) Glide(Vec2(0), minScale, fixTweenDuration, Ease::OutQuad);
}

Tween ZoomHandler::Glide(Vec2 position, float scale, float seconds, Ease ease) {
    Tweens::Scale(zoomTarget, scale, seconds).SetEase(ease);
    // Both tweens take the same time, so waiting for the move, the one returned, covers the scale
    // as well.
    return Tweens::Move(zoomTarget, position, seconds).SetEase(ease);
}

void ZoomHandler::LateUpdate() {
    if (!GameManager::IsPlaying() || !_buttonScan) return;
    if (GetZoomAmount() < kFitButtonScale || Gameplay().IsHintActive() || isSmoothZooming) {
        _buttonFitToScreen->Hide();
        _buttonScan->Show();
    } else {
        _buttonFitToScreen->Show();
        _buttonScan->Hide();
    }
    TrackLastFrames();
}

void ZoomHandler::TrackLastFrames() {
    // The position is worked out from all the level's ancestors, so once.
    const Vec2 position = zoomTarget->Position();
    _isMovedList.push_back(position != _lastFramePos || GetZoomAmount() != _lastFrameScale);
    _lastFramePos = position;
    _lastFrameScale = GetZoomAmount();
    // One entry leaves per frame once the list exceeds the configured count, so it covers only the
    // latest frames.
    if (std::ssize(_isMovedList) > GameData::Values().PLIX_frame_count_for_block_missclick) _isMovedList.pop_front();
}

bool ZoomHandler::GetAnyMovementInLastFrames() const { return std::ranges::count(_isMovedList, true) > 0; }

Vec2 ZoomHandler::ClampPositionBasedOnScaleForTutorial(Vec2 point) const {
    return ClampPositionBasedOnScale(point, GetZoomAmount(), false);
}

void ZoomHandler::SmoothZoomOut(Action callback) {
    KillAllTween();
    if (!IsZoomed(kZoomedScale)) return callback();

    // Set after KillAllTween, which clears it. From scale 3 the way out takes (3 - 1) * 0.4 = 0.8
    // seconds.
    isSmoothZooming = true;
    Glide(Vec2(0), minScale, (GetZoomAmount() - 1) * kZoomOutSecondsPerScale).OnComplete([this, callback] {
        _buttonFitToScreen->Hide();
        // Cleared before the callback, so that the callback may start a smooth move of its own.
        isSmoothZooming = false;
        callback();
    });
}

void ZoomHandler::SmoothDrag(Vec2 itemPos, Action callback) {
    KillAllTween();
    isSmoothZooming = true;
    const Vec2 start = zoomTarget->Position();
    // Moving the rig by -itemPos brings that point to the origin, as far as the bounds at this
    // scale allow.
    const Vec2 end = ClampPositionBasedOnScale(start - itemPos, GetZoomAmount(), false);
    Tweens::Move(zoomTarget, end, Distance(start, end) / kGlideUnitsPerSecond)
        .SetEase(Ease::OutCubic)
        .OnComplete([this, callback] {
            isSmoothZooming = false;
            callback();
        });
}

void ZoomHandler::FitToScreen() {
    StartSequence([this]() -> Sequence {
        // The finger that pressed the button ends in this frame, and would settle the rig in its own way.
        co_await NextFrame();
        if (!isSmoothZooming) SmoothZoomOut();
    });
}

void ZoomHandler::Scan() {
    KillAllTween();
    _scan = StartSequence(RunScan());
}

void ZoomHandler::StopScan() {
    _scan.Stop();
    // A stopped sequence no longer reaches its own lines that clear these.
    isScanning = isScanStarting = false;
}

Sequence ZoomHandler::RunScan() {
    co_await NextFrame();
    isScanning = isScanStarting = true;
    // After 10 finds a unit takes 0.4 - 10 * 0.005 = 0.35 seconds. The count is read once, so the
    // pace holds for the whole tour.
    const float step = kScanSecondsPerUnit - kScanGainPerFind * static_cast<float>(Gameplay().GetFoundHOCount());
    const float initialScale = GetZoomAmount();
    const Vec2 initialPosition = zoomTarget->Position();
    const auto corner = [](float x, float y) {
        return ClampPositionBasedOnScale({x * width / 2, y * height / 2}, kScanScale, true);
    };

    Vec2 from = corner(1, -1);
    co_await Glide(from, kScanScale, 2 * step, Ease::InOutSine);
    isScanStarting = false;

    // The rig moves against the view: right and down shows the picture's upper left. From there
    // the tour goes to the upper right, lower right, lower left, back to the upper left and to the
    // middle.
    for (const Vec2 to : {corner(-1, -1), corner(-1, 1), corner(1, 1), corner(1, -1), Vec2(0)}) {
        const float seconds = Distance(std::exchange(from, to), to) * step;
        co_await Tweens::Move(zoomTarget, to, seconds).SetEase(Ease::InOutSine);
    }
    co_await Glide(initialPosition, initialScale, 2 * step, Ease::InOutSine);
    isScanning = false;
}

}  // namespace Plix
