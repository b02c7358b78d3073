#pragma once

#include <deque>

#include "engine/tween/tween.h"
#include "plix/gameplay/game_status.h"
#include "plix/gameplay/touch/base_touch_handler.h"

namespace Plix {

class ButtonFitToScreen;
class ButtonScan;
class DragHandler;

/// Scales the level rig by pinch or by a held finger, glides it on request, and runs the scan, an automatic tour of
/// the picture. It also decides which of the scan and fit-to-screen buttons shows.
class ZoomHandler : public BaseTouchHandler {
public:
    static constexpr float zoomSpeed = 2;
    static constexpr float minScale = 1;
    static constexpr float maxScale = 2.5f;
    static constexpr float elasticZoomResistance = 0.95f;
    /// From this scale on the picture counts as zoomed.
    static constexpr float kZoomedScale = 1.01f;

    /// The level rig.
    Ref<SceneObject> zoomTarget;
    /// The player has zoomed; only the tutorial clears it.
    bool isZoomedThisSession = false;
    /// A requested glide is running, which the player cannot interrupt.
    bool isSmoothZooming = false;
    bool isScanning = false;
    bool isScanStarting = false;

    void Reset();
    /// Stops the scan and every movement of the rig. The callback of a glide that is cut short never runs.
    void KillAllTween();

    void FitToScreen();
    void Scan();
    void StopScan();
    void SmoothZoomOut(Action callback = {});
    /// Brings a world point as near to the middle of the view as the bounds allow.
    void SmoothDrag(Vec2 itemPos, Action callback = {});

    float GetZoomAmount() const { return zoomTarget->localScale.x; }
    bool IsZoomed(float zoomAmount) const { return GetZoomAmount() >= zoomAmount; }
    bool GetAnyMovementInLastFrames() const;
    Vec2 ClampPositionBasedOnScaleForTutorial(Vec2 point) const;

protected:
    void HandleTouchMove(const Touch& touch) override;
    void HandleTouchHold(const Touch& touch) override;
    void HandleTouchEnd(const Touch& touch) override;
    void EditorZoomIn() override;
    void EditorZoomOut() override;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void OnGameStatusChanged(GameStatus status);
    /// A negative amount, from fingers that part, zooms in around `center`.
    void ApplyPinchZoom(float pinchAmount, Vec2 center, bool closeElastic);
    /// Where the rig must lie at `scale` for a world point to stay where it is.
    Vec2 PositionKeeping(Vec2 point, float scale) const;
    /// Gives the tween of the position.
    Tween Glide(Vec2 position, float scale, float seconds, Ease ease = Ease::OutCubic);
    Sequence RunScan();
    void TrackLastFrames();

    Ref<ButtonFitToScreen> _buttonFitToScreen;
    Ref<ButtonScan> _buttonScan;
    /// The one beside this handler, found when first needed.
    Ref<DragHandler> _dragHandler;
    SequenceHandle _scan;
    bool _isStarted = false;
    std::deque<bool> _isMovedList;
    Vec2 _lastFramePos{0};
    float _lastFrameScale = 1;
};

}  // namespace Plix
