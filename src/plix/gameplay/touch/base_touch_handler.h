#pragma once

#include "engine/input/input.h"
#include "engine/scene/component.h"
#include "plix/gameplay/touch/touch_data.h"
#include "plix/level/model/level.h"

namespace Plix {

class GameplayManager;

/// Hands each touch of a frame to the operation for its phase, and knows where the level rig may lie. The camera never
/// moves: panning and zooming move and scale the rig, which carries the picture.
class BaseTouchHandler : public Component {
public:
    /// The length of the camera's short corrective moves.
    static constexpr float fixTweenDuration = 0.2f;
    static constexpr float clickMaxDuration = 0.5f;
    static constexpr float width = kLevelWidth;
    static constexpr float height = kLevelHeight;

    /// Valid until the next frame.
    static TouchInfo* GetTouchInfo(int fingerId);
    static bool IsPointerOverUI(Vec2 screenPoint);
    static bool IsPointerOverMask(Vec2 screenPoint);
    static int GetTouchCountOnLevel();
    /// The nearest position at which the rig, at that scale, leaves no gap around the picture.
    static Vec2 ClampPositionBasedOnScale(Vec2 position, float scale, bool isScan);

protected:
    virtual void HandleTouchBegin(const Touch&) {}
    virtual void HandleTouchMove(const Touch&) {}
    virtual void HandleTouchHold(const Touch&) {}
    virtual void HandleTouchEnd(const Touch&) {}

    // An editor build has a mouse and the keys Z and X instead of fingers.
    virtual void EditorMouseDown(Vec2 /*screenPoint*/) {}
    virtual void EditorMouseUp(Vec2 /*screenPoint*/) {}
    virtual void EditorMouse(Vec2 /*screenPoint*/) {}
    virtual void EditorZoomIn() {}
    virtual void EditorZoomOut() {}

    static GameplayManager& Gameplay();
    static Vec2 ToWorld(Vec2 screenPoint);
    /// Over the picture, with no interface in between.
    static bool IsOnLevel(Vec2 screenPoint) { return IsPointerOverMask(screenPoint) && !IsPointerOverUI(screenPoint); }
    /// A level is being played, and its pan and zoom are switched on.
    static bool IsCameraFree();

    void Update() override;

private:
    static void HandleActiveTouches();
    void HandleEditorInput();
};

}  // namespace Plix
