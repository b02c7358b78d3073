/*
 * Plays the game by itself in steps of 0.2 seconds. Each step zooms out if needed, lets Decide
 * choose by game status, and presses the button it returns; during gameplay Decide taps a target
 * through Find and returns none. Start saves the player's ad setting before switching ads off, and
 * Stop puts it back, so every way out has to go through Stop. The flags _isStarting and
 * _isAutoSkipping tell the zoom-out phase from the working phase, and at most one of them is set.
 */
#include "plix/admin/penguin.h"

#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/time/time.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "plix/admin/admin_tools.h"
#include "plix/admin/in_game_bar.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/gameplay/game_manager.h"
#include "plix/gameplay/gameplay_manager.h"
#include "plix/gameplay/touch/zoom_handler.h"
#include "plix/ui/ui_manager.h"

namespace Plix {
namespace {

constexpr float kStepTime = 0.2f;
// One step in fifteen asks for a hint, which at 0.2 seconds a step is about every three seconds.
constexpr int kStepsPerHint = 15;
constexpr float kTapShownTime = 1;
constexpr float kRockDegrees = 14;
constexpr float kRockTime = 0.2f;

// The list must not be empty, as there would be no element to return.
template <class T>
const T& AnyOf(const std::vector<T>& choices) {
    return choices[Random::Shared().Range(0, static_cast<int>(choices.size()))];
}

/// Null for a button that the canvas or popup does not have.
UIButton* ButtonOf(const UIContainer* container, ButtonName name) {
    const auto* button = container->buttons.Find(name);
    return button ? button->Get() : nullptr;
}

UIButton* ButtonOf(CanvasName canvas, ButtonName name) {
    return ButtonOf(UIManager::Instance()->canvases.at(canvas), name);
}

UIButton* ButtonOf(PopupName popup, ButtonName name) {
    return popup == PopupName::None ? nullptr : ButtonOf(UIManager::Instance()->popups.at(popup), name);
}

UIButton* ButtonAfterSuccess(PopupName popup) {
    // The welcome gift is left by collecting it; other popups are closed. An open popup is dealt
    // with before the rewards panel or the end screen behind it.
    if (popup == PopupName::WelcomeGift) return ButtonOf(popup, ButtonName::Collect);
    if (popup != PopupName::None) return ButtonOf(popup, ButtonName::PopupClose);
    if (UIManager::Instance()->IsPanelOpen(PanelName::Rewards)) {
        return ButtonOf(CanvasName::Rewards, AnyOf<ButtonName>({ButtonName::Claim, ButtonName::ClaimX2}));
    }
    return ButtonOf(CanvasName::RegularLevelEnd, ButtonName::RegularPlay);
}

/// A corner of a polygon is the hardest tap that must still count.
Vec2 TapPointOn(const SceneObject* target) {
    const auto* polygon = target->GetComponent<PolygonCollider>();
    // Takes a corner of the first path, converted from the target's own space to the world.
    // Targets without a polygon are tapped at their position.
    return polygon ? target->ToWorld(AnyOf(polygon->paths.at(0))) : target->Position();
}

}  // namespace

void PenguinAnimator::Work() {
    // Starting at -14 degrees makes the yoyo swing evenly to +14 and back, 0.2 seconds each way.
    // It loops forever, so Idle has to kill it before setting the figure upright.
    figure->localRotation = -kRockDegrees;
    Tweens::LocalRotate(figure, kRockDegrees, kRockTime).SetEase(Ease::InOutSine).SetLoops(-1, Loop::Yoyo);
}

void PenguinAnimator::Idle() {
    Tweens::Kill(figure);
    figure->localRotation = 0;
}

void Penguin::AutoSkipOnClick() {
    if (_isAutoSkipping) {
        Stop();
    } else if (!_isStarting) {
        StartSequence(Start());
    }
}

Sequence Penguin::Start() {
    _isStarting = true;
    // Has to be read before the next line overwrites it; Stop and OnApplicationPause write this
    // value back.
    _oldTurnOffAds = UserData::TurnOffAds();
    UserData::TurnOffAds.Set(true);
    if (GameManager::IsPlaying()) co_await AdminTools::ZoomOut();

    _isStarting = false;
    _isAutoSkipping = true;
    _animator->Work();
    // Work never finishes by itself. It ends when Stop calls StopAllSequences, which also cuts off
    // a start that is still zooming out.
    co_await Work();
}

void Penguin::Stop() {
    // Stop is called from several lifecycle events, often in a row. Without this check a later
    // call would write an old ad setting over one the player has changed since.
    if (!_isAutoSkipping && !_isStarting) return;
    UserData::TurnOffAds.Set(_oldTurnOffAds);
    _isAutoSkipping = _isStarting = false;
    StopAllSequences();
    // During destruction the animator or its figure may already be gone.
    if (_animator && _animator->figure) _animator->Idle();
}

// A phone kills an application in the background without a word, and the flag is saved.
void Penguin::OnApplicationPause(bool paused) {
    // The player's own setting is restored for the time in the background, and ads go off again on
    // return.
    if (_isAutoSkipping || _isStarting) UserData::TurnOffAds.Set(paused ? _oldTurnOffAds : true);
}

Sequence Penguin::Work() {
    while (true) {
        // A glide that is cut off never calls back, and the tutorial waits for its own.
        ZoomHandler* zoom = GameplayManager::Instance()->GetZoomHandler();
        if (!zoom->isSmoothZooming) zoom->SmoothZoomOut({});
        // Decide runs anew at each step and nothing is remembered between steps, so a press that
        // did not work is simply tried again.
        Press(Decide());
        co_await WaitForSeconds(kStepTime);
    }
}

UIButton* Penguin::Decide() {
    const PopupName popup = UIManager::Instance()->GetActivePopup();
    switch (GameManager::Instance()->GetGameStatus()) {
        case GameStatus::MainMenu:
            AdminTools::CloseHighlight();
            if (popup != PopupName::None) return ButtonOf(popup, ButtonName::PopupClose);
            return ButtonOf(CanvasName::MainMenu, ButtonName::RegularPlay);
        case GameStatus::Gameplay:
            AdminTools::CloseHighlight();
            // Find does its own tapping, so there is no button to give back.
            Find();
            return nullptr;
        case GameStatus::LevelPaused:
            // Without an open popup this is null, and the bot waits for the next step.
            return ButtonOf(popup, ButtonName::PopupClose);
        case GameStatus::LevelFail:
            return ButtonOf(PopupName::Fail, AnyOf<ButtonName>({ButtonName::Get3Lives, ButtonName::Restart}));
        case GameStatus::LevelSuccess:
            return ButtonAfterSuccess(popup);
        // Nothing can be pressed while a level loads or changes; the next step looks again.
        case GameStatus::Transition:
        case GameStatus::Preload:
            break;
    }
    return nullptr;
}

void Penguin::Find() {
    GameplayManager& gameplay = *GameplayManager::Instance();
    // No new hint while one is active, nor while the game runs faster than normal.
    if (Random::Shared().Range(0, kStepsPerHint) == 0 && !gameplay.IsHintActive() && Time::TimeScale() <= 1) {
        Press(ButtonOf(CanvasName::Hint, ButtonName::Hint));
    }

    // An active hint narrows the choice to its own object, which may be null; that is why the
    // first entry is tested below.
    const auto targets = gameplay.IsHintActive() ? std::vector{gameplay.GetHintObject()} : gameplay.GetColliders();
    if (targets.empty() || !targets.front()) return;
    const Vec2 point = TapPointOn(AnyOf(targets));
    gameplay.OnClick(point, false);
    ShowTap(point);
}

void Penguin::Press(UIButton* button) {
    if (!button || !button->Object()->IsActiveInHierarchy()) return;
    const UITransition* transition = button->GetUITransition();
    // A button still sliding in or out is left alone until it has fully entered; one without a
    // transition is pressed right away.
    if (transition && transition->transitionState != TransitionState::Entered) return;

    const Vec2 point = button->Object()->Position();
    // The click wants screen coordinates, while the preview below is placed in the world.
    button->BotClick({.position = WorldToScreen(button->Object(), point)});
    ShowTap(point);
}

void Penguin::ShowTap(Vec2 worldPoint) {
    // Shown whether or not the collider overlay is on, unlike taps that go through OnClickOnLevel.
    // A mark lasts 1.5 seconds with its fade, so several steps' marks overlap.
    Object()->GetComponentInParent<InGameBar>()->ShowClickPreview(worldPoint, kTapShownTime);
}

}  // namespace Plix
