/*
 * Fades the tutorial overlay in and out through one CanvasGroup, and places its text and arrow.
 * Open and Close may interrupt each other, so FadeTo kills the running fade before it starts the
 * next. Callbacks of unfinished closings wait in _onClosed until a fade-out completes or the next
 * Open arrives.
 */
#include "plix/ui/tutorial/canvas_tutorial.h"

#include "engine/tween/tweens.h"
#include "plix/ui/tutorial/tutorial_manager.h"

namespace Plix {
namespace {

constexpr float kFadeTime = 0.5f;
constexpr float kBobDistance = 10;
constexpr float kBobTime = 1;

}  // namespace

Tween CanvasTutorial::FadeTo(float alpha) {
    auto* group = content->RequireComponent<CanvasGroup>();
    Tweens::Kill(group);
    return Tweens::Fade(group, alpha, kFadeTime).SetEase(Ease::OutSine);
}

void CanvasTutorial::Open(MenuName, Action, Action callback) {
    // The list is emptied before it is called, so a callback that opens or closes the overlay
    // again does not run twice.
    std::exchange(_onClosed, {})();
    // The first level is taught by tapping the picture itself.
    background->SetRaycastTarget(!TutorialManager::IsTutorialLevel());
    content->SetActive(true);
    content->RequireComponent<CanvasGroup>()->alpha = 0;
    FadeTo(1).OnComplete(callback);
}

void CanvasTutorial::Close(Action callback) {
    // A change of menu closes the overlay too, and may cut the highlight's own fade short.
    _onClosed += callback;
    // A second Close restarts the fade, whose end then calls both callbacks.
    FadeTo(0).OnComplete([this] {
        // Comes before the callbacks, so that one which reopens the overlay is not undone.
        content->SetActive(false);
        std::exchange(_onClosed, {})();
    });
}

void CanvasTutorial::ShowText(const std::string& text, float worldY) {
    textHolder->GetComponentInChildren<Label>(true)->text = text;
    textHolder->SetPosition({0, worldY});
}

void CanvasTutorial::ShowArrow(Vec2 position, Direction direction) {
    SceneObject* graphic = arrow->Child(0);
    Tweens::Kill(graphic);
    graphic->SetLocalPosition({-kBobDistance, 0});
    Tweens::LocalMoveX(graphic, kBobDistance, kBobTime)
        .SetDelay(kBobTime)
        .SetEase(Ease::InOutSine)
        .SetLoops(Tween::kForever, Loop::Yoyo);
    arrow->SetActive(true);
    arrow->SetPosition(position);
    // Angles turn counterclockwise from a graphic that points right. Center keeps the rotation of
    // the call before.
    switch (direction) {
        case Direction::Left:
            return arrow->SetRotation(180);
        case Direction::Right:
            return arrow->SetRotation(0);
        case Direction::Up:
            return arrow->SetRotation(90);
        case Direction::Down:
            return arrow->SetRotation(-90);
        case Direction::Center:
            return;
    }
}

}  // namespace Plix
