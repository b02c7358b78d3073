#pragma once

#include <vector>

#include "engine/core/delegate.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "plix/ui/ui_names.h"

namespace Plix {

enum class AnimationStyle { Move = 0, Fade = 1, Pop = 2, QuickFade = 3, OnlyMove = 4, QuickMove = 5 };
enum class TransitionState { Exited = 0, Transition = 1, Entered = 2 };

/// Slides, fades or pops its widget into the screen and out again. It needs a CanvasGroup beside it.
///
/// A widget that moves comes from the edge that it is nearest to, so it must rest in an outer quarter of the screen.
/// An animation that another one takes over still calls back on time, but leaves the widget alone.
class UITransition : public Component {
public:
    static constexpr float TransitionTime = 0.4f;
    static constexpr Ease TransitionEase = Ease::InOutCubic;

    UIGroup uiGroup = UIGroup::Other;
    AnimationStyle animationStyle = AnimationStyle::Move;
    TransitionState transitionState = TransitionState::Exited;
    Direction transitionDirection = Direction::Left;
    // Anchored positions: as built, at rest on this screen, and while exited.
    Vec2 originalPos{0};
    Vec2 resolvedPos{0};
    Vec2 exitedPos{0};
    float originalAlpha = 1;
    Vec2 originalScale{1};

    /// Takes the widget's present look for its resting look.
    void Init();
    /// The fraction of its scale at rest from which its entrance grows it; 1 for one that does not.
    float EntranceScale() const;
    // These replace the resting look, or a part of it.
    void StartConditions(Vec2 startAnchorMin, Vec2 startAnchorMax, Vec2 startPos, Vec2 startScale, float startAlpha,
                         AnimationStyle startAnimationStyle, UIGroup group);
    void StartConditions(Vec2 startPos);
    void StartConditions(AnimationStyle style) { animationStyle = style; }
    void StartConditions(float startAlpha) { originalAlpha = startAlpha; }

    /// One that is among the exceptions only takes its exited look, and calls back at once.
    void Enter(float transitionDurationMultiplier = 1, const std::vector<Ref<UITransition>>& exceptions = {},
               Action callback = {});
    void Exit(Action callback = {});
    // Without animation.
    void ShowAsExited();
    void EnterInstant();

private:
    bool Moves() const;
    void ResetWidget() const;
    void SetTransitionDirection();
    Vec2 GetMirrorPos() const;
    TweenChain StartAnimation();
    TweenChain AnimateEnter(float multiplier);
    TweenChain AnimateExit();

    Ref<CanvasGroup> _canvasGroup;
    Tween _onlyMoveSequence;
    /// Counts the animations, so that one can tell whether it is still the latest.
    int _run = 0;
};

}  // namespace Plix
