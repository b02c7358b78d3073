#pragma once

#include <array>

#include "engine/tween/tween.h"
#include "plix/gameplay/touch/base_touch_handler.h"

namespace Plix {

/// Pans the level rig with one finger, with springy edges and momentum where remote configuration allows them.
class DragHandler : public BaseTouchHandler {
public:
    static constexpr float momentumStrength = 4;
    /// How far a finger must move before it drags, in world units.
    static constexpr float dragThreshold = 0.5f;
    static constexpr float durationMultiplier = 2;
    /// Taken off every glide, so that a slow release has none.
    static constexpr float momentumThreshold = 4;
    static constexpr float elasticDragResistance = 0.95f;
    static constexpr int maxFramesToRemember = 3;

    /// The level rig.
    Ref<SceneObject> dragTarget;

    Vec2 ClampPositionWithElasticity(Vec2 position, float scale) const;
    void ApplyMomentum(Vec2 velocity, bool canMomentumX, bool canMomentumY);
    /// Ends the glide along that axis when it has passed the edge.
    void CheckBoundsX() { CheckBounds(0); }
    void CheckBoundsY() { CheckBounds(1); }
    void KillAllTween();

protected:
    void HandleTouchBegin(const Touch&) override { KillMomentum(); }
    void HandleTouchMove(const Touch& touch) override;
    void HandleTouchHold(const Touch&) override { Remember(Vec2(0)); }
    void HandleTouchEnd(const Touch& touch) override;
    void EditorMouseDown(Vec2 screenPoint) override;
    void EditorMouse(Vec2 screenPoint) override;
    void EditorMouseUp(Vec2 screenPoint) override;

private:
    /// One frame of a drag.
    struct DragData {
        Vec2 PositionDelta;
        float TimeDelta;
    };

    static bool CanDrag();
    void DragBy(Vec2 move);
    void Remember(Vec2 move);
    Vec2 ReleaseVelocity() const;
    /// Says whether the rig was beyond its bounds on that axis.
    bool SpringBack(int axis);
    void CheckBounds(int axis);
    void KillMomentum();
    Tween MoveAlong(int axis, float to, float seconds);
    Vec2 BoundedPosition() const;

    // By axis.
    std::array<Tween, 2> _momentumTweens;
    std::array<Tween, 2> _elasticTweens;
    std::vector<DragData> _lastDragData;
    Vec2 _oldPos{0};
    bool _isSet = false;
    bool _isEditorDragged = false;
};

}  // namespace Plix
