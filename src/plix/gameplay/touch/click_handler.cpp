/*
 * Reports a tap on release when the finger neither dragged nor zoomed and was down for less than
 * clickMaxDuration. For the mouse, the time and the distance between press and release decide.
 */
#include "plix/gameplay/touch/click_handler.h"

#include "engine/time/time.h"
#include "plix/gameplay/gameplay_manager.h"

namespace Plix {
namespace {

constexpr float kMaxMouseTravel = 0.5f;

}  // namespace

void ClickHandler::HandleTouchEnd(const Touch& touch) {
    const TouchInfo& info = *GetTouchInfo(touch.fingerId);
    if (info.isDragged || info.isZoomed || Time::Now() - info.startTime >= clickMaxDuration) return;
    // The lifting finger still counts, so 1 means that no other finger is on the picture.
    if (GetTouchCountOnLevel() == 1 && IsOnLevel(touch.position)) Gameplay().OnClick(ToWorld(touch.position), false);
}

void ClickHandler::EditorMouseDown(Vec2 screenPoint) {
    _startTime = Time::Now();
    _startPosition = ToWorld(screenPoint);
}

void ClickHandler::EditorMouseUp(Vec2 screenPoint) {
    const Vec2 point = ToWorld(screenPoint);
    if (Time::Now() - _startTime >= clickMaxDuration || Distance(point, _startPosition) >= kMaxMouseTravel) return;
    if (IsOnLevel(screenPoint)) Gameplay().OnClick(point, false);
}

}  // namespace Plix
