#pragma once

#include "brenic/admin/floating_button.h"

namespace Kleb::Brenic::Admin {

/// A quick tap counts down and takes the store screenshots. Holding it switches the transparent background, which
/// shows as a green button.
class ScreenShotButton : public FloatingButton {
public:
    /// 1 shows the button in admin mode.
    static constexpr std::string_view kShownKey = "BRX.ScreenShot.Active";
    static constexpr float PRESS_AND_HOLD_DUR = 1;
    static constexpr float SCALE_FACTOR = 1.3f;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    bool IsHeld() const { return _buttonClicked && !_isDragging; }
    Sequence AnimateButton();
    Sequence HoldAndPerformOperation();
    static Sequence AnimateButtonForScreenshot(Ref<SceneObject> button);
    static Sequence CaptureScreenshotsWithAnimation(Ref<SceneObject> button);
    void RemoveBackgroundSwitch();
    void SetButtonColor();

    std::optional<int> _pointerId;
    bool _buttonClicked = false;
    SequenceHandle _animationCoroutine;
    SequenceHandle _holdCoroutine;
    SequenceHandle _countdown;
};

}  // namespace Kleb::Brenic::Admin
