/*
 * Turns pointer events on a slot into a hold, which opens the large preview, or a click, which
 * selects the slot or answers an active hint. Hold() wakes the component so that Update() can
 * count the time. Release() only clears the state, and the next Update() puts the component back
 * to sleep.
 */
#include "plix/gameplay/bar/bar_item.h"

#include "engine/time/time.h"
#include "engine/tween/tweens.h"
#include "plix/gameplay/bar/item_holder.h"
#include "plix/gameplay/game_manager.h"
#include "plix/gameplay/gameplay_manager.h"
#include "plix/ui/tutorial/tutorial_manager.h"

namespace Plix {
namespace {

constexpr float kHoldSeconds = 0.5f;
constexpr float kShakeSeconds = 0.5f;
constexpr Tweens::Shake kSlotShake{.strength = Vec2(10), .vibrato = 8};
constexpr Tweens::Shake kTargetShake{.strength = Vec2(0.1f), .vibrato = 8};
constexpr int kClicksForHand = 3;
constexpr Vec2 kHandOffset{0.25f, -2.5f};
/// The tutorial points at these itself.
constexpr int kLastGuidedTarget = 2;

}  // namespace

void BarItem::Update() {
    // Only a finger on the slot starts a hold.
    if (!_isHolding) return Sleep();
    if (!GameManager::IsPlaying()) return;
    if (GameplayManager::Instance()->IsHintActive()) return Release();

    ItemHolder& bar = ItemHolder::OnScreen();
    _holdTime += Time::DeltaTime();
    // The wait of half a second applies only to the first preview: while one is up, sliding to
    // another slot changes the picture on that slot's next update.
    if (_isShowing || !(bar.isItemPopActive || _holdTime > kHoldSeconds)) return;
    _isShowing = true;
    bar.ShowItemOriginalScale(Object());
}

void BarItem::Hold() {
    _isHolding = true;
    Wake();
}

void BarItem::Release() {
    if (_isShowing) ItemHolder::OnScreen().HideItemOriginalScale();
    _isHolding = _isShowing = false;
    _holdTime = 0;
}

void BarItem::OnPointerClick(const PointerEvent&) {
    const GameplayManager& gameplay = *GameplayManager::Instance();
    if (gameplay.IsHintActive()) {
        if (gameplay.hintIndex == index) PointAtTarget();
    } else if (!gameplay.IsFound(index)) {
        ItemHolder::OnScreen().SelectItem(index);
    }
}

void BarItem::PointAtTarget() {
    // Finishes a shake that is still running, so that the new one starts from the resting place
    // and quick taps do not add up to a drift.
    Tweens::Complete(itemImage->Object());
    Tweens::ShakePosition(itemImage->Object(), kShakeSeconds, kSlotShake);

    SceneObject* target = GameplayManager::Instance()->GetHintObject();
    Tweens::Complete(target);
    const Tween shake = Tweens::ShakePosition(target, kShakeSeconds, kTargetShake);
    if (const auto shadow = target->RequireComponent<HiddenItem>()->shadow) {
        // Held in the picture's units, since the rig may still be gliding.
        const Vec2 place = target->Parent()->ToLocal(shadow->Position());
        shake.OnUpdate([=] { shadow->SetPosition(target->Parent()->ToWorld(place)); });
    }

    // The count is not reset, so equality lets the hand open on the third hinted tap and not on
    // later ones.
    if (++_clickCount == kClicksForHand && !(TutorialManager::IsTutorialLevel() && index <= kLastGuidedTarget)) {
        TutorialManager::Instance()->OpenTutorialHand(target->Position() + kHandOffset);
    }
}

}  // namespace Plix
