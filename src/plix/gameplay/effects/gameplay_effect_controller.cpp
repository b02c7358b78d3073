// Finds, hints, misses and streaks. The reveal of a won level is in success_reveal.cpp.
#include "plix/gameplay/effects/gameplay_effect_controller.h"

#include <algorithm>
#include <numbers>

#include "engine/core/format.h"
#include "engine/physics/collider.h"
#include "engine/scene/scenes.h"
#include "engine/time/time.h"
#include "engine/tween/tweens.h"
#include "engine/ui/label.h"
#include "plix/gameplay/bar/bar_item.h"
#include "plix/gameplay/bar/item_holder.h"
#include "plix/gameplay/effects/sprite_trail.h"
#include "plix/gameplay/gameplay_manager.h"
#include "plix/gameplay/touch/zoom_handler.h"
#include "plix/gameplay/widgets.h"
#include "plix/services/actions.h"
#include "plix/services/media/audio_handler.h"
#include "plix/ui/canvases/play_canvases.h"

namespace Plix {
namespace {

constexpr int kFlyingSortingOrder = 499;
constexpr float kPopScale = 1.3f;
constexpr float kBurstScalePerUnit = 0.3f;
constexpr float kBurstLingerSeconds = 1;

constexpr float kRingSeconds = 0.3f;
constexpr float kRingRestScale = 4;
constexpr float kRingNarrowScale = 0.0425f;
constexpr float kRingWideScale = 0.05f;
constexpr float kRingPulseSeconds = 0.75f;
constexpr float kMarkerScale = 0.045f;

constexpr Vec2 kStreakPosition{0, 6};
constexpr float kStreakShakePerFind = 0.7f;
/// The streak's count grows in from the smaller scale to the larger, and shrinks back as it fades.
constexpr float kStreakSmallest = 0.5f;
constexpr float kStreakLargest = 1.2f;

/// About 0.6 s for a hop, growing slowly with the distance.
float FlightSeconds(float distance) {
    // The time is x * ln 1.8 / ln(1 + x), with x the distance in units of 20. A distance of 10
    // takes about 0.72 s and one of 20 about 0.85 s. As x nears 0 the formula nears ln 1.8, about
    // 0.59, which is returned for 0 itself to avoid dividing zero by zero.
    constexpr float kReferenceDistance = 20;
    const float logBase = std::log(1.8f);
    const float x = distance / kReferenceDistance;
    return x > 0 ? x * logBase / std::log1p(x) : logBase;
}

constexpr float InCubic(float t) { return t * t * t; }

// Interpolates between two interpolations, which gives a quadratic curve: at t = 0.5 the ends
// weigh a quarter each and the control point p1 a half.
Vec2 CalculateBezierPoint(float t, Vec2 p0, Vec2 p1, Vec2 p2) { return Lerp(Lerp(p0, p1, t), Lerp(p1, p2, t), t); }

/// The curve bows towards the middle of the screen, and its end follows the slot while the bar moves.
Sequence MoveToTarget(Ref<SceneObject> copy, Ref<SceneObject> slot, float duration, Vec2 itemTargetPos) {
    const Vec2 start = copy->Position();
    // The cube root keeps long flights from bowing much more than short ones: a distance of 27
    // bows by 3 / 1.5 = 2 units. A start left of the centre bows to the right, any other to the
    // left.
    const float bow = std::cbrt(Distance(start, itemTargetPos)) / 1.5f;
    const Vec2 control = (start + itemTargetPos) / 2.0f + Vec2(start.x < 0 ? bow : -bow, 0);
    // Either object can be destroyed between frames, so both are tested again after each wait.
    for (float elapsed = 0; elapsed < duration && copy && slot;) {
        elapsed += Time::DeltaTime();
        // The clamp makes the last step land exactly on the slot. With the cubic easing, half of
        // the time covers just an eighth of the curve's parameter, so the copy starts slowly and
        // rushes in.
        copy->SetPosition(CalculateBezierPoint(InCubic(Clamp01(elapsed / duration)), start, control, slot->Position()));
        co_await NextFrame();
    }
}

// Detaching the shadow keeps it where the object lay while the copy flies off. From then on it no
// longer goes with the copy and has to be destroyed separately, here after its fade or in
// KillCopyItems.
void LeaveShadowBehind(SceneObject* shadow) {
    auto* renderer = shadow->RequireComponent<SpriteRenderer>();
    renderer->masking = WorldDrawable::Masking::None;
    shadow->SetParent(nullptr);
    Tweens::Fade(renderer, 0, 0.2f).SetEase(Ease::InCubic).OnComplete([shadow] { shadow->Destroy(); });
}

/// Shrinks a ring from beyond the screen onto a point.
Tween CloseIn(SceneObject* ring, Vec2 position, float scale) {
    // A hint's pulse loops without end, so it has to be stopped before another tween takes over
    // the scale.
    Tweens::Kill(ring);
    ring->SetActive(true);
    ring->SetPosition(position);
    ring->SetScale(1);
    return Tweens::Scale(ring, scale, kRingSeconds).SetEase(Ease::OutCirc);
}

void OpenOut(SceneObject* ring, Action callback = {}) {
    Tweens::Kill(ring);
    Tweens::Scale(ring, kRingRestScale, kRingSeconds).SetEase(Ease::InSine).OnComplete([ring, callback] {
        // Nothing of it is on the screen any more, so it need not be drawn.
        ring->SetActive(false);
        callback();
    });
}

}  // namespace

void GameplayEffectController::FindHiddenObject(SceneObject* item, int index, ItemHolder* itemHolder,
                                                Vec2 itemTargetPos, bool isLast, Action callback) {
    SceneObject* copy = item->Clone(item->Parent());
    // Recorded so that KillCopyItems can remove a copy in mid-flight. Copies that have landed stay
    // in the list as dead references, which that method skips.
    _copyItems.emplace_back(copy);
    copy->name = "FlyingItem";
    copy->SetActive(true);
    // Away from the rig, so that panning and zooming leave it alone.
    copy->SetParent(nullptr);

    const HiddenItem& hidden = *copy->RequireComponent<HiddenItem>();
    if (hidden.shadow) LeaveShadowBehind(hidden.shadow);
    // The flying copy must not be hit as if it were another hidden object.
    copy->GetComponentInChildren<Collider>(true)->SetEnabled(false);
    hidden.Renderer()->masking = WorldDrawable::Masking::None;
    hidden.Renderer()->sortingOrder = kFlyingSortingOrder;
    copy->AddComponent<SpriteTrail>();
    Engine::StartSequence(copy, FindEffect(copy, itemHolder->GetItem(index), itemTargetPos, isLast, callback));
}

Sequence GameplayEffectController::FindEffect(Ref<SceneObject> copy, Ref<SceneObject> slot, Vec2 itemTargetPos,
                                              bool isLast, Action callback) {
    const auto* renderer = copy->RequireComponent<SpriteRenderer>();
    const Vec2 slotScale = CalculateScaleToMatchUI(*renderer, *slot);
    const float slotRotation = slot->RequireComponent<BarItem>()->itemImage->Object()->Rotation();

    Ref<SceneObject> burst;
    if (isLast) {
        burst = Templates::Instantiate(lastItemParticle);
        burst->SetPosition(copy->Position());
        burst->SetScale(kBurstScalePerUnit * Length(renderer->WorldBounds().Size()));
        // Runs alongside the turn below, and the wait is for the turn alone. Its 0.74 s end just
        // before the turn's 0.75 s, so the pop is over before the flight starts to scale the copy.
        Tweens::Scale(copy, copy->localScale * kPopScale, 0.74f).SetEase(Ease::OutBack);
        co_await Tweens::RotateBy(copy, 360, 0.75f).SetEase(Ease::InOutSine);
    } else {
        co_await Tweens::Scale(copy, copy->localScale * kPopScale, 0.25f).SetEase(Ease::OutBack);
    }

    // Measured after the pop, from where the copy is now; if the slot has gone by then, the
    // position given at the start stands in for it.
    const float seconds = FlightSeconds(Distance(copy->Position(), slot ? slot->Position() : itemTargetPos));
    // The path, the rotation and the scaling run together, and the wait below is for the scaling,
    // which takes the full flight time. FlightSeconds returns at least about 0.59, so the
    // rotation's time stays positive after 0.05 is taken off.
    Engine::StartSequence(copy, MoveToTarget(copy, slot, seconds, itemTargetPos));
    Tweens::Rotate(copy, slotRotation, seconds - 0.05f).SetEase(Ease::InOutSine);
    co_await Tweens::Scale(copy, slotScale, seconds).SetEase(Ease::InOutSine);

    // The delay belongs to the burst and not to the copy, which is destroyed on the next line.
    if (burst) Tweens::DelayedCall(burst, kBurstLingerSeconds, [burst] { burst->Destroy(); });
    copy->Destroy();
    callback();
}

// Scales the longer side to the slot's width and keeps the proportions. A 2 by 1 sprite at scale
// 1.5 measures 3 by 1.5; for a slot 0.6 wide the factor is 0.2, giving a scale of 0.3 and a size
// of 0.6 by 0.3. Absolute sizes let a mirrored sprite keep its negative scale, and a sprite
// without size keeps the scale it has.
Vec2 GameplayEffectController::CalculateScaleToMatchUI(const SpriteRenderer& spriteRenderer,
                                                       const SceneObject& squareUIRect) {
    const Vec2 scale = spriteRenderer.Object()->localScale;
    const Vec2 size = spriteRenderer.sprite.Bounds().Size() * scale;
    const float longerSide = std::max(std::abs(size.x), std::abs(size.y));
    return longerSide > 0 ? scale * (squareUIRect.WorldRect().Width() / longerSide) : scale;
}

void GameplayEffectController::KillCopyItems() {
    // Taking the list out first leaves the member empty while the copies are being destroyed.
    for (const auto& copy : std::exchange(_copyItems, {})) {
        if (!copy) continue;
        // The shadow was detached when the flight began, so destroying the copy would leave it on
        // the screen.
        if (const auto shadow = copy->RequireComponent<HiddenItem>()->shadow) shadow->DestroyImmediately();
        copy->DestroyImmediately();
    }
}

void GameplayEffectController::OpenHintEffect(SceneObject* item) {
    Actions::OnHintStatusChanged(false);
    AudioHandler::Instance()->PlaySound(SoundName::Hint);

    const GameplayManager& gameplay = *GameplayManager::Instance();
    const HiddenItem& hidden = *item->RequireComponent<HiddenItem>();
    const Vec2 pixels = hidden.Renderer()->sprite.PixelSize();
    // The average side in pixels over 200, kept within 0.9 and 1.7: a 100 by 100 sprite gives 0.5
    // and is raised to 0.9, while 300 by 300 gives 1.5. The zoom then enlarges the ring along with
    // the picture.
    const float size = Clamp((pixels.x + pixels.y) / 400, 0.9f, 1.7f) * gameplay.GetZoomHandler()->GetZoomAmount();
    CloseIn(hintEffect, hidden.weightedCenter->Position(), kRingNarrowScale * size).OnComplete([this, size] {
        Tweens::Scale(hintEffect, kRingWideScale * size, kRingPulseSeconds)
            .SetEase(Ease::InOutSine)
            .SetLoops(Tween::kForever, Loop::Yoyo);
    });

    CloseIn(barHintEffect, ItemHolder::OnScreen().GetItem(gameplay.hintIndex)->Position(), kMarkerScale);
    // LateUpdate puts the component to sleep when no marker is followed, so the flag has to be set
    // and the component woken for each hint.
    _isMarkerFollowing = true;
    Wake();
}

void GameplayEffectController::LateUpdate() {
    const GameplayManager& gameplay = *GameplayManager::Instance();
    // Once the hint has ended the flag stays off, even if another becomes active, until
    // OpenHintEffect sets it again.
    _isMarkerFollowing = _isMarkerFollowing && gameplay.IsHintActive();
    // Until the next hint.
    if (!_isMarkerFollowing) return Sleep();
    const Vec2 slot = ItemHolder::OnScreen().GetItem(gameplay.hintIndex)->Position();
    // The marker follows the slot sideways and keeps the height that CloseIn gave it.
    barHintEffect->SetPosition({slot.x, barHintEffect->Position().y});
}

// OpenOut also stops the endless pulse. The status change is announced when the large ring has
// finished opening, not when the closing begins.
void GameplayEffectController::CloseHintEffect() {
    OpenOut(hintEffect, [] { Actions::OnHintStatusChanged(false); });
    OpenOut(barHintEffect);
}

void GameplayEffectController::MissClick(Vec2 position, SceneObject* parent) {
    SceneObject* mark = Templates::Instantiate(missClickTemplate);
    mark->SetPosition(position);
    mark->SetParent(parent);
}

// The position passed in is ignored: the count appears at kStreakPosition.
void GameplayEffectController::ShowStreakEffect(Vec2, int streak) {
    SceneObject* label = UIManager::CanvasAs<CanvasGameplay>(CanvasName::Gameplay).streakObj;
    CanvasGroup* group = Widgets::GroupOf(label);
    // A new find can come while the last count is still showing. Both targets are cleared, or the
    // earlier fade and shrink would go on working against the new ones.
    Tweens::Kill(label);
    Tweens::Kill(group);
    label->GetComponentInChildren<Label>(true)->text = Format("x{}", streak);
    label->SetPosition(kStreakPosition);
    label->SetScale(kStreakSmallest);
    group->alpha = 0;

    Tweens::Fade(group, 1, 0.15f).SetEase(Ease::InSine);
    // The shake grows with the streak: 3 finds in a row give a strength of 2.1.
    Tweens::ShakePosition(label, 0.35f, {.strength = Vec2(kStreakShakePerFind * static_cast<float>(streak))})
        .SetDelay(0.1f);
    // After 0.25 s of growth the shrinking takes 0.5 s, and the fade waits 0.25 s and takes 0.25
    // s, so both end together at 0.75 s.
    Tweens::Scale(label, kStreakLargest, 0.25f).SetEase(Ease::OutSine).OnComplete([label, group] {
        Tweens::Fade(group, 0, 0.25f).SetDelay(0.25f).SetEase(Ease::InSine);
        Tweens::Scale(label, kStreakSmallest, 0.5f).SetEase(Ease::InSine);
    });
}

void GameplayEffectController::PrepareStreakEffect(int streak) {
    // A preparation still running for an earlier count is dropped in favour of the new one.
    _streakPreparation.Stop();
    _streakPreparation = StartSequence(PrepareStreak(Format("x{}", streak)));
}

// The text is taken by value because the sequence outlives the call: a reference to the caller's
// temporary would dangle after the first wait.
Sequence GameplayEffectController::PrepareStreak(std::string count) {
    const Ref<SceneObject> streak = UIManager::CanvasAs<CanvasGameplay>(CanvasName::Gameplay).streakObj;
    // Text drawn at a changing scale uses steps a half octave apart, so a size every half octave meets each of them.
    for (float scale = kStreakSmallest;; scale = std::min(scale * std::numbers::sqrt2_v<float>, kStreakLargest)) {
        // One size is prepared per frame, which spreads the work over four frames: about 0.5,
        // 0.71, 1 and then 1.2, where the cap cuts off 1.41.
        co_await NextFrame();
        // The label may be gone after the wait, and its scale is the divisor below, so a scale of
        // zero ends the preparation.
        if (!streak || !(streak->localScale.y > 0)) co_return;
        streak->GetComponentInChildren<Label>(true)->Prepare(count, scale / streak->localScale.y);
        // The exact comparison is sound because std::min returns kStreakLargest itself once the
        // cap is reached.
        if (scale == kStreakLargest) co_return;
    }
}

}  // namespace Plix
