/*
 * Moves a widget between a resting look and an exited look, with timing and easing chosen by its
 * animation style. The start conditions record the resting look, and the widget's place on the
 * screen decides which edge it uses. An entrance puts the widget into its exited look and animates
 * back to rest, while an exit heads for the exited position stored earlier. A run number shared by
 * both lets a finished animation see whether a newer one has taken over.
 */
#include "plix/ui/base/ui_transition.h"

#include <algorithm>

#include "engine/runtime/device.h"
#include "engine/tween/tweens.h"
#include "plix/services/log/logger.h"
#include "plix/services/screen_resolver.h"
#include "plix/ui/base/ui_button.h"
#include "plix/ui/base/ui_element.h"

namespace Plix {
namespace {

constexpr float kTime = UITransition::TransitionTime;
constexpr float kHalfTime = kTime / 2;
constexpr float kPopScale = 0.25f;
constexpr float kPopFadeTime = 0.28f;
constexpr float kQuickFadeStart = 0.5f;
// 2.25 times 0.4 s gives a slide of 0.9 s.
constexpr float kOnlyMoveTime = 2.25f * kTime;
constexpr float kQuickFadeOutTime = 0.3f;
constexpr float kQuickShare = 0.75f;

// Anchors are floats, so they are compared with a tolerance instead of exactly.
bool IsAbout(float value, float wanted) { return std::abs(value - wanted) <= 0.01f; }

/// Mirrors a coordinate beyond the low or the high edge of an axis. `facing` is the anchor on that edge's side.
std::optional<float> Mirror(float position, float facing, float other, bool towardHigh, float screenLength) {
    if (IsAbout(facing, 0)) return towardHigh ? screenLength - position : -position;
    // A centre anchor lies half a screen from either edge. On an axis of 1000 units, 400 mirrors
    // to 600 beyond the high edge, and -400 mirrors to -600 beyond the low one.
    if (IsAbout(facing, 0.5f) || IsAbout(other, 0.5f)) return (towardHigh ? screenLength : -screenLength) - position;
    if (IsAbout(facing, 1)) return towardHigh ? -position : screenLength - position;
    // Other anchors give no result, and the caller then keeps the resting position.
    return std::nullopt;
}

const char* MirrorError(Direction direction) {
    switch (direction) {
        case Direction::Left:
            return "Invalid anchorMin.x for: ";
        case Direction::Right:
            return "Invalid anchorMax.x for: ";
        case Direction::Up:
            return "Invalid anchorMax.y for: ";
        case Direction::Down:
            return "Invalid anchorMin.y for: ";
        default:
            return "Invalid transition direction for: ";
    }
}

}  // namespace

void UITransition::Init() {
    const SceneObject& rect = *Object();
    _canvasGroup = rect.RequireComponent<CanvasGroup>();
    // Passing the present values writes them back unchanged and records them as the resting look.
    StartConditions(rect.anchorMin, rect.anchorMax, rect.anchoredPosition, rect.localScale, _canvasGroup->alpha,
                    animationStyle, uiGroup);
    // A widget may be shown as exited before it has ever entered.
    SetTransitionDirection();
}

float UITransition::EntranceScale() const { return animationStyle == AnimationStyle::Pop ? kPopScale : 1; }

void UITransition::StartConditions(Vec2 startAnchorMin, Vec2 startAnchorMax, Vec2 startPos, Vec2 startScale,
                                   float startAlpha, AnimationStyle startAnimationStyle, UIGroup group) {
    SceneObject& rect = *Object();
    rect.anchorMin = startAnchorMin;
    rect.anchorMax = startAnchorMax;
    rect.anchoredPosition = startPos;
    rect.localScale = originalScale = startScale;
    uiGroup = group;
    originalAlpha = startAlpha;
    animationStyle = startAnimationStyle;
    // Comes after uiGroup is set, because the resolver's offset depends on the group.
    StartConditions(startPos);
}

// This overload changes only the stored positions. The widget itself moves when it is next shown
// or animated.
void UITransition::StartConditions(Vec2 startPos) {
    originalPos = startPos;
    resolvedPos = originalPos + ScreenResolver::Instance()->GetScreenResolverOffset(uiGroup);
}

bool UITransition::Moves() const {
    using enum AnimationStyle;
    return animationStyle == Move || animationStyle == OnlyMove || animationStyle == QuickMove;
}

// A widget may carry a button, an element, both or neither.
void UITransition::ResetWidget() const {
    if (auto* button = GetComponent<UIButton>()) button->Reset();
    if (auto* element = GetComponent<UIElement>()) element->Reset();
}

void UITransition::SetTransitionDirection() {
    // The place is a fraction of the screen, and the horizontal tests come first. A corner widget
    // at (0.1, 0.9) therefore goes Left, not Up, and one at (0.5, 0.5) gets Center. It is measured
    // from where the widget stands now, not from resolvedPos.
    const Vec2 place = WorldToScreen(Object(), Object()->Position()) / Screen::Get().Size();
    transitionDirection = place.x < 0.25f   ? Direction::Left
                          : place.x > 0.75f ? Direction::Right
                          : place.y > 0.75f ? Direction::Up
                          : place.y < 0.25f ? Direction::Down
                                            : Direction::Center;
}

// Changes one coordinate of the resting position and leaves the other, so the widget travels
// straight across its edge.
Vec2 UITransition::GetMirrorPos() const {
    const int axis = transitionDirection == Direction::Left || transitionDirection == Direction::Right ? 0 : 1;
    const bool towardHigh = transitionDirection == Direction::Right || transitionDirection == Direction::Up;
    const float low = Object()->anchorMin[axis];
    const float high = Object()->anchorMax[axis];
    Vec2 position = resolvedPos;
    const auto mirrored = Mirror(position[axis], towardHigh ? high : low, towardHigh ? low : high, towardHigh,
                                 Screen::Get().Size()[axis]);
    // Center has no edge, yet the choices above treat it as the low vertical one, so its result is
    // rejected here. After the error is logged the resting position is returned, and a moving
    // style then has no distance to cover.
    if (mirrored && transitionDirection != Direction::Center) {
        position[axis] = *mirrored;
    } else {
        Logger::Log(LogType::Error, LogTopic::UI, MirrorError(transitionDirection) + Name());
    }
    return position;
}

void UITransition::ShowAsExited() {
    _canvasGroup->alpha = 0;
    // exitedPos is stored as well as applied, because AnimateExit later uses it as its target. The
    // transition state is left as it was.
    Object()->anchoredPosition = exitedPos = Moves() ? GetMirrorPos() : resolvedPos;
}

void UITransition::EnterInstant() {
    SetTransitionDirection();
    // No entrance animation runs here, but a later exit still needs its target.
    exitedPos = Moves() ? GetMirrorPos() : resolvedPos;
    ResetWidget();
    Object()->anchoredPosition = resolvedPos;
    Object()->localScale = originalScale;
    _canvasGroup->alpha = 1;
    _canvasGroup->blocksRaycasts = true;
    transitionState = TransitionState::Entered;
}

// The reset comes first, since a widget's Reset may change the animation style, as
// ButtonRegularPlay's does, and the steps below depend on it. The direction is measured next,
// before ShowAsExited moves the widget away.
void UITransition::Enter(float transitionDurationMultiplier, const std::vector<Ref<UITransition>>& exceptions,
                         Action callback) {
    if (transitionState == TransitionState::Entered) return callback();
    ResetWidget();
    SetTransitionDirection();
    ShowAsExited();
    // Returns before the state changes, so a later Enter can still animate this widget.
    if (std::ranges::count(exceptions, this, &Ref<UITransition>::Get) > 0) return callback();
    transitionState = TransitionState::Transition;
    // The lambda keeps its own number. If an entrance is run 1 and an exit starts as run 2, the
    // entrance's completion finds 1 against 2, skips the widget and only calls back.
    AnimateEnter(transitionDurationMultiplier).OnComplete([this, run = ++_run, callback] {
        if (run == _run) {
            _canvasGroup->blocksRaycasts = true;
            ResetWidget();
            transitionState = TransitionState::Entered;
        }
        callback();
    });
}

void UITransition::Exit(Action callback) {
    // The state starts as Exited, so an exit before the first entrance calls back at once and
    // animates nothing.
    if (transitionState == TransitionState::Exited) return callback();
    transitionState = TransitionState::Transition;
    AnimateExit().OnComplete([this, run = ++_run, callback] {
        if (run == _run) {
            _canvasGroup->alpha = 0;
            _canvasGroup->blocksRaycasts = false;
            // The widget is invisible by now, so the jump back to rest is not seen. The next
            // entrance measures its direction from here.
            Object()->anchoredPosition = resolvedPos;
            transitionState = TransitionState::Exited;
        }
        callback();
    });
}

TweenChain UITransition::StartAnimation() {
    // Tweens on the object are stopped only for styles that move or scale it. The alpha is written
    // by every style, so its tweens are stopped in each case.
    if (Moves() || animationStyle == AnimationStyle::Pop) Tweens::Kill(Object());
    Tweens::Kill(_canvasGroup);
    return TweenChain(this);
}

// The multiplier stretches delays as well as durations, which keeps the parts in proportion. With
// 2, a Move slides for 0.8 s and its fade starts at 0.4 s instead of 0.2 s.
TweenChain UITransition::AnimateEnter(float multiplier) {
    const TweenChain chain = StartAnimation();
    const auto move = [&](float seconds, Ease ease) {
        chain.Insert(0, Tweens::AnchoredMove(Object(), resolvedPos, seconds * multiplier).SetEase(ease));
    };
    const auto fade = [&](float delay, float seconds, Ease ease) {
        chain.Insert(delay * multiplier, Tweens::Fade(_canvasGroup, originalAlpha, seconds * multiplier).SetEase(ease));
    };
    switch (animationStyle) {
        case AnimationStyle::Move:
            move(kTime, TransitionEase);
            // The first half of the slide is invisible, and the fade fills the second half.
            fade(kHalfTime, kHalfTime, TransitionEase);
            break;
        case AnimationStyle::Fade:
            fade(0, kTime, TransitionEase);
            break;
        case AnimationStyle::Pop:
            Object()->SetScale(kPopScale);
            chain.Insert(0, Tweens::Scale(Object(), originalScale, kTime * multiplier).SetEase(TransitionEase));
            // Starts at 0.12 s, which is 0.4 less 0.28, so that it ends together with the growth.
            fade(kTime - kPopFadeTime, kPopFadeTime, TransitionEase);
            break;
        case AnimationStyle::QuickFade:
            // ShowAsExited has just set the alpha to 0, and this style starts half visible
            // instead.
            _canvasGroup->alpha = kQuickFadeStart;
            fade(0, kHalfTime, Ease::OutQuad);
            break;
        case AnimationStyle::OnlyMove:
            // Nothing fades in here, so the widget has to be visible from the start of its slide.
            _canvasGroup->alpha = 1;
            move(kOnlyMoveTime, Ease::OutCubic);
            // Kept so that AnimateExit can stop this long slide by its own handle.
            _onlyMoveSequence = chain;
            break;
        case AnimationStyle::QuickMove:
            // The slide takes 0.3 s and the fade below 0.225 s, each three quarters of its full
            // time.
            move(kQuickShare * kTime, TransitionEase);
            fade(0, kQuickShare * kQuickFadeOutTime, TransitionEase);
            break;
    }
    return chain;
}

TweenChain UITransition::AnimateExit() {
    _onlyMoveSequence.Kill();
    const TweenChain chain = StartAnimation();
    const auto move = [&](Ease ease) {
        chain.Insert(0, Tweens::AnchoredMove(Object(), exitedPos, kTime).SetEase(ease));
    };
    const auto fade = [&](float seconds, Ease ease) {
        chain.Insert(0, Tweens::Fade(_canvasGroup, 0, seconds).SetEase(ease));
    };
    switch (animationStyle) {
        case AnimationStyle::Move:
        case AnimationStyle::OnlyMove:
            move(TransitionEase);
            // The widget is invisible after 0.2 s, but the chain and its completion wait for the
            // slide to end at 0.4 s.
            fade(kHalfTime, TransitionEase);
            break;
        case AnimationStyle::Fade:
            fade(kTime, TransitionEase);
            break;
        case AnimationStyle::Pop:
            chain.Insert(0, Tweens::Scale(Object(), kPopScale, kTime).SetEase(TransitionEase));
            // The fade ends at 0.28 s, before the shrinking does, so the smallest size is never
            // seen.
            fade(kPopFadeTime, TransitionEase);
            break;
        case AnimationStyle::QuickFade:
            fade(kHalfTime, Ease::OutQuad);
            break;
        case AnimationStyle::QuickMove:
            move(Ease::InExpo);
            fade(kQuickFadeOutTime, Ease::InExpo);
            break;
    }
    return chain;
}

}  // namespace Plix
