/*
 * Sorts the frame's touches by phase, passes them to the virtual handlers and gives those handlers
 * shared tests and bounds for the level rig. Update first brings the shared list of fingers in
 * line with the input and then dispatches; handlers rely on that order when they dereference
 * GetTouchInfo. In the editor the mouse and a few keys take the place of the phases.
 * ClampPositionBasedOnScale holds the limits for dragging, zooming and scanning alike.
 */
#include "plix/gameplay/touch/base_touch_handler.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "engine/ui/pointer_events.h"
#include "plix/gameplay/game_manager.h"
#include "plix/gameplay/gameplay_manager.h"
#include "plix/gameplay/touch/zoom_handler.h"
#include "plix/services/game_data.h"
#include "plix/services/platform_detect.h"
#include "plix/services/screen_resolver.h"

namespace Plix {
namespace {

// With loose bounds, a zoomed picture may be pulled this far away from every edge.
constexpr float kLooseMargin = 2.5f;
constexpr float kLooseAboveScale = 1.1f;
constexpr float kLooseScanDrop = 1.8f;

}  // namespace

TouchInfo* BaseTouchHandler::GetTouchInfo(int fingerId) {
    auto& known = TouchData::Instance().activeTouches;
    const auto match = std::ranges::find(known, fingerId, &TouchInfo::id);
    return match == known.end() ? nullptr : &*match;
}

bool BaseTouchHandler::IsPointerOverUI(Vec2 screenPoint) { return EventSystem::IsOverInterface(screenPoint); }

bool BaseTouchHandler::IsPointerOverMask(Vec2 screenPoint) {
    return !Physics::OverlapPoint(ToWorld(screenPoint), kPictureMaskLayer).empty();
}

int BaseTouchHandler::GetTouchCountOnLevel() {
    return static_cast<int>(std::ranges::count_if(Input::Touches(), IsOnLevel, &Touch::position));
}

Vec2 BaseTouchHandler::ClampPositionBasedOnScale(Vec2 position, float scale, bool isScan) {
    const float viewWidth = ScreenResolver::Instance()->GetMaxLevelWidth();
    const float viewHeight = ScreenResolver::Instance()->GetMaxLevelHeight();
    // Below 1 the term scale - 1 would turn negative and swap the upper and lower y limits.
    scale = std::max(scale, 1.0f);

    // What the scaled picture has over the view is split between both sides. Width 10 at scale 2
    // in a view of 12 lets x run from -4 to 4; height 20 at scale 2 lets y go up to 10.
    Vec2 upper(std::max(width * scale - viewWidth, 0.0f) / 2, height / 2 * (scale - 1));
    Vec2 lower = -upper;
    // The view ends at the bar but reaches up to the top of the screen, so a tall picture must stop sooner going down.
    if (height * scale > viewHeight) lower.y += viewHeight - height;

    if (GameData::Values().PLIX_zoom_and_drag_features.IsClampFree) {
        if (isScan) {
            upper.y -= kLooseScanDrop;
        } else if (scale > kLooseAboveScale) {
            upper += kLooseMargin;
            // Taken from the widened upper limit, so the correction for the bar no longer applies.
            lower = -upper;
        }
    }
    // The lower limit is applied last and wins if the two cross. A position within the limits
    // comes back unchanged, so callers can test for equality.
    return {std::max(std::min(position.x, upper.x), lower.x), std::max(std::min(position.y, upper.y), lower.y)};
}

GameplayManager& BaseTouchHandler::Gameplay() { return *GameplayManager::Instance(); }

Vec2 BaseTouchHandler::ToWorld(Vec2 screenPoint) { return Camera::Main()->ScreenToWorld(screenPoint); }

bool BaseTouchHandler::IsCameraFree() { return GameManager::IsPlaying() && Gameplay().canZoomAndDrag; }

void BaseTouchHandler::Update() {
    HandleActiveTouches();
    if (PlatformDetect::IsEditor()) return HandleEditorInput();

    for (const Touch& touch : Input::Touches()) {
        switch (touch.phase) {
            case TouchPhase::Began:
                HandleTouchBegin(touch);
                break;
            case TouchPhase::Moved:
                HandleTouchMove(touch);
                break;
            case TouchPhase::Stationary:
                HandleTouchHold(touch);
                break;
            case TouchPhase::Ended:
                HandleTouchEnd(touch);
                break;
            case TouchPhase::Canceled:
                break;
        }
    }
}

// A finger that ends is still among the touches in its last frame, so its entry is there for
// HandleTouchEnd and goes in the next frame.
void BaseTouchHandler::HandleActiveTouches() {
    auto& known = TouchData::Instance().activeTouches;
    const auto& touches = Input::Touches();
    // A finger that begins is a new one, even when it got the id of one that lifted in the previous frame.
    std::erase_if(known, [&](const TouchInfo& info) {
        const auto touch = std::ranges::find(touches, info.id, &Touch::fingerId);
        return touch == touches.end() || touch->phase == TouchPhase::Began;
    });
    for (const Touch& touch : touches) {
        if (!GetTouchInfo(touch.fingerId)) known.push_back({touch.fingerId, touch.position, Time::Now()});
    }
}

void BaseTouchHandler::HandleEditorInput() {
    // The host reports the mouse's left button as the first finger.
    if (!Input::Touches().empty()) {
        const Touch& mouse = Input::Touches().front();
        if (mouse.phase == TouchPhase::Began) EditorMouseDown(mouse.position);
        // In the frame of the press both EditorMouseDown and EditorMouse run.
        mouse.IsOver() ? EditorMouseUp(mouse.position) : EditorMouse(mouse.position);
    }
    if (Input::WasKeyPressed("Z")) EditorZoomIn();
    if (Input::WasKeyPressed("X")) EditorZoomOut();
    if (Input::WasKeyPressed("H") && GameManager::IsPlaying()) Gameplay().ShowHint();
    if (Input::WasKeyPressed("S") && GameManager::IsPlaying()) Gameplay().GetZoomHandler()->Scan();
}

}  // namespace Plix
