/*
 * Moves the level rig with the finger and settles it after release. Each step passes through
 * DragBy, which stops the running tweens, bounds the new position and remembers the move. On
 * release the remembered moves give a speed, which ApplyMomentum turns into a glide for each axis;
 * after a touch, an axis that is out of bounds springs back instead. Since each axis has its own
 * tweens, one can stop at an edge while the other glides on.
 */
#include "plix/gameplay/touch/drag_handler.h"

#include "engine/time/time.h"
#include "engine/tween/tweens.h"
#include "plix/gameplay/gameplay_manager.h"
#include "plix/gameplay/touch/zoom_handler.h"
#include "plix/services/game_data.h"

namespace Plix {
namespace {

/// Below this scale an edge resists the way back as well.
constexpr float kFreeReturnScale = 1.5f;
/// The glide's length grows with the square of the speed; its duration with its length.
constexpr float kGlidePerSpeed = 0.001f;
constexpr float kGlideUnitsPerSecond = 100;

const ZoomAndDragFeatures& Features() { return GameData::Values().PLIX_zoom_and_drag_features; }

}  // namespace

bool DragHandler::CanDrag() {
    const ZoomHandler& zoom = *Gameplay().GetZoomHandler();
    // isScanStarting holds only until the tour's first corner is reached; after that a drag is
    // allowed and ends the tour through KillAllTween.
    return IsCameraFree() && !Gameplay().IsHintActive() && !zoom.isScanStarting && !zoom.isSmoothZooming;
}

void DragHandler::HandleTouchMove(const Touch& touch) {
    if (!CanDrag() || Input::Touches().size() != 1) return;

    TouchInfo& info = *GetTouchInfo(touch.fingerId);
    const Vec2 point = ToWorld(touch.position);
    if (info.isDragged) {
        DragBy(point - ToWorld(touch.position - touch.deltaPosition));
    } else if (Distance(point, ToWorld(info.startPosition)) > dragThreshold && IsOnLevel(touch.position)) {
        info.isDragged = true;
        // The way up to the threshold is not made up for, so the picture does not jump. The empty
        // step still stops running tweens.
        DragBy(Vec2(0));
    }
}

void DragHandler::HandleTouchEnd(const Touch&) {
    if (!CanDrag()) {
        // Old samples must not add speed to the next release.
        _lastDragData.clear();
        return;
    }
    const bool springsX = SpringBack(0);
    const bool springsY = SpringBack(1);
    if (!Features().IsMomentumDragActive) return;
    // An axis that springs back gets no glide, or two tweens would pull at it.
    ApplyMomentum(ReleaseVelocity(), !springsX, !springsY);
    _lastDragData.clear();
}

void DragHandler::EditorMouseDown(Vec2 screenPoint) {
    KillMomentum();
    _oldPos = ToWorld(screenPoint);
    _isSet = true;
}

void DragHandler::EditorMouse(Vec2 screenPoint) {
    if (!_isSet || !IsCameraFree()) return;
    _isEditorDragged = _isEditorDragged || IsOnLevel(screenPoint);
    if (!_isEditorDragged) return;
    const Vec2 point = ToWorld(screenPoint);
    DragBy(point - std::exchange(_oldPos, point));
}

void DragHandler::EditorMouseUp(Vec2) {
    _isSet = _isEditorDragged = false;
    if (!Features().IsMomentumDragActive || !IsCameraFree()) return;
    ApplyMomentum(ReleaseVelocity(), true, true);
    _lastDragData.clear();
    SpringBack(0);
    SpringBack(1);
}

void DragHandler::DragBy(Vec2 move) {
    Gameplay().GetZoomHandler()->KillAllTween();
    dragTarget->SetPosition(ClampPositionWithElasticity(dragTarget->Position() + move, dragTarget->localScale.x));
    Remember(move);
}

void DragHandler::Remember(Vec2 move) {
    _lastDragData.push_back({move, Time::DeltaTime()});
    // A resting finger adds empty moves through HandleTouchHold, so after 3 still frames the speed
    // at release is 0.
    if (std::ssize(_lastDragData) > maxFramesToRemember) _lastDragData.erase(_lastDragData.begin());
}

Vec2 DragHandler::ReleaseVelocity() const {
    Vec2 distance(0);
    float seconds = 0;
    for (const DragData& sample : _lastDragData) {
        distance += sample.PositionDelta;
        seconds += sample.TimeDelta;
    }
    return seconds > 0 ? distance / seconds : Vec2(0);
}

Vec2 DragHandler::ClampPositionWithElasticity(Vec2 position, float scale) const {
    Vec2 result = ClampPositionBasedOnScale(position, scale, false);
    if (!Features().IsElasticDragActive) return result;

    const Vec2 current = dragTarget->Position();
    for (int axis = 0; axis < 2; ++axis) {
        const float bound = result[axis];
        // The clamp returns a position within bounds unchanged, so equality means there is nothing
        // to resist.
        if (position[axis] == bound) continue;
        const bool outwards = std::abs(position[axis] - bound) > std::abs(current[axis] - bound);
        const bool resists = outwards || dragTarget->localScale.x < kFreeReturnScale;
        // With the bound and the rig at 5, a pull to 6 gives 5 + 1 * 0.05 = 5.05. From
        // kFreeReturnScale on, a move that does not add to the distance from the bound is followed
        // in full.
        result[axis] = current[axis] + (position[axis] - current[axis]) * (resists ? 1 - elasticDragResistance : 1);
    }
    return result;
}

void DragHandler::ApplyMomentum(Vec2 velocity, bool canMomentumX, bool canMomentumY) {
    // A speed of 100 along x gives 100 * 100 * 4 * 0.001 = 40 units in 40 / 100 * 2 = 0.8 seconds,
    // of which the rig covers 36 once the threshold is taken off. A speed of 30 gives 3.6, too
    // little to glide.
    const Vec2 glide = velocity * (Length(velocity) * momentumStrength * kGlidePerSpeed);
    const float seconds = Length(glide) / kGlideUnitsPerSecond * durationMultiplier;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? canMomentumX : canMomentumY) || std::abs(glide[axis]) <= momentumThreshold) continue;
        const float end = dragTarget->Position()[axis] + glide[axis] - std::copysign(momentumThreshold, glide[axis]);
        _momentumTweens[axis] = MoveAlong(axis, end, seconds).OnUpdate([this, axis] { CheckBounds(axis); });
    }
}

bool DragHandler::SpringBack(int axis) {
    _elasticTweens[axis].Kill();
    const float bound = BoundedPosition()[axis];
    if (dragTarget->Position()[axis] == bound) return false;
    _elasticTweens[axis] = MoveAlong(axis, bound, fixTweenDuration);
    return true;
}

void DragHandler::CheckBounds(int axis) {
    Vec2 position = dragTarget->Position();
    const float bound = BoundedPosition()[axis];
    if (position[axis] == bound) return;
    // Only this axis is stopped and set on its edge.
    _momentumTweens[axis].Kill();
    position[axis] = bound;
    dragTarget->SetPosition(position);
}

void DragHandler::KillMomentum() {
    for (const Tween& tween : _momentumTweens) tween.Kill();
}

void DragHandler::KillAllTween() {
    KillMomentum();
    for (const Tween& tween : _elasticTweens) tween.Kill();
}

Tween DragHandler::MoveAlong(int axis, float to, float seconds) {
    return (axis == 0 ? Tweens::MoveX : Tweens::MoveY)(dragTarget, to, seconds).SetEase(Ease::OutCubic);
}

Vec2 DragHandler::BoundedPosition() const {
    return ClampPositionBasedOnScale(dragTarget->Position(), dragTarget->localScale.x, false);
}

}  // namespace Plix
