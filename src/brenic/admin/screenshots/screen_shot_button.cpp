/*
 * Turns presses on a floating button into two actions. OnPointerDown starts a growing animation
 * and a one-second wait; if the button is still held when the wait ends, the background mode
 * switches. OnPointerUp treats a short, still press as a tap and starts the countdown to a
 * capture. The finger's id and the held flag tie these steps together, and OnDisable resets both.
 */
#include "brenic/admin/screenshots/screen_shot_button.h"

#include "brenic/admin/screenshots/screen_shot_capturer.h"
#include "brenic/core/config/screen_shot_data.h"
#include "brenic/core/coroutine_manager.h"
#include "engine/storage/prefs.h"
#include "engine/ui/node.h"

namespace Kleb::Brenic::Admin {
namespace {

using Tools::ScreenShotCapturer;

constexpr Vec2 kFromCorner{-20, 80};
// In seconds. A press released between this and PRESS_AND_HOLD_DUR, say after 0.7, does nothing.
constexpr double kLongestTap = 0.5;
constexpr int kPulses = 3;

bool IsTransparentMode() { return Prefs::GetInt(ScreenShotCapturer::SS_REMOVE_BG_KEY) == 1; }

}  // namespace

void ScreenShotButton::OnCreate() {
    Node(Object()).Pivot(Anchor::kBottomRight).At(Anchor::kBottomRight, kFromCorner.x, kFromCorner.y);
    SetButtonColor();
}

// A button that is hidden under a finger never hears it lift.
void ScreenShotButton::OnDisable() {
    _pointerId.reset();
    _buttonClicked = _isDragging = false;
    Object()->SetScale(1);
}

void ScreenShotButton::SetButtonColor() {
    Color& color = GetComponent<Image>()->color;
    color = (IsTransparentMode() ? Color{0, 1, 0} : Color::White()).WithAlpha(color.a);
}

void ScreenShotButton::OnPointerDown(const PointerEvent& event) {
    if (_pointerId) return;
    _pointerId = event.pointerId;
    BeginPress(event);
    _buttonClicked = true;
    _animationCoroutine.Stop();
    _animationCoroutine = StartSequence(AnimateButton());
    // The wait left over from an earlier tap must be stopped. After a tap at 0 s and a new press
    // at 0.6 s it would end at 1 s and switch the background after a hold of just 0.4 s.
    _holdCoroutine.Stop();
    _holdCoroutine = StartSequence(HoldAndPerformOperation());
}

void ScreenShotButton::OnPointerUp(const PointerEvent& event) {
    _buttonClicked = false;
    if (_pointerId != event.pointerId) return;
    if (!_isDragging && PressSeconds() <= kLongestTap && !HasMoved() && !_countdown.IsRunning()) {
        // Run by CoroutineManager and not by this component, because the capture hides this very
        // button.
        _countdown = Core::Internal::CoroutineManager::Invoke(CaptureScreenshotsWithAnimation(Object()));
    }
    _isDragging = false;
    _pointerId.reset();
}

Sequence ScreenShotButton::AnimateButton() {
    for (float elapsed = 0; elapsed < PRESS_AND_HOLD_DUR && IsHeld(); elapsed += Time::DeltaTime()) {
        // Grows evenly with time: half a second in, the scale is 1.15.
        Object()->SetScale(Lerp(1.0f, SCALE_FACTOR, elapsed / PRESS_AND_HOLD_DUR));
        co_await NextFrame();
    }
    Object()->SetScale(1);
}

Sequence ScreenShotButton::HoldAndPerformOperation() {
    co_await WaitForSeconds(PRESS_AND_HOLD_DUR);
    if (IsHeld()) RemoveBackgroundSwitch();
}

void ScreenShotButton::RemoveBackgroundSwitch() {
    Prefs::SetInt(ScreenShotCapturer::SS_REMOVE_BG_KEY, IsTransparentMode() ? 0 : 1);
    SetButtonColor();
}

Sequence ScreenShotButton::AnimateButtonForScreenshot(Ref<SceneObject> button) {
    const float pulseSeconds = Core::ScreenShotData::Instance().SecondsBeforeScreenShot / kPulses;
    for (int pulse = 0; pulse < kPulses; ++pulse) {
        for (float elapsed = 0; elapsed < pulseSeconds; elapsed += Time::DeltaTime()) {
            // The sine peaks half a second into the pulse and is back at zero after one second. In
            // a longer pulse it then turns negative, and the clamp holds the scale at 1 meanwhile.
            button->SetScale(Lerp(1.0f, SCALE_FACTOR, Clamp01(std::sin(kPi * elapsed))));
            co_await NextFrame();
        }
        button->SetScale(1);
    }
}

Sequence ScreenShotButton::CaptureScreenshotsWithAnimation(Ref<SceneObject> button) {
    co_await AnimateButtonForScreenshot(button);
    // "def" takes the place of a language in the file names.
    ScreenShotCapturer::CaptureScreenshots("def");
}

}  // namespace Kleb::Brenic::Admin
