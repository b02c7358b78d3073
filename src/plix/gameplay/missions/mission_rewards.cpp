/*
 * Pays out the current tier's reward and then plays its presentation. GiveReward credits and
 * claims at once, while the receiving element is told to hold the amount back; the animation only
 * releases it as the pictures land. Present runs the steps in order: the bar's picture grows into
 * the large one, shards or a heart fly to the receiver, everything fades, and onComplete is
 * called. _rewardType and _amount carry the reward through these steps, and the shard animation
 * uses _amount up.
 */
#include "plix/gameplay/missions/mission_rewards.h"

#include "engine/tween/tweens.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/gameplay/hints/button_auto_hint.h"
#include "plix/gameplay/hints/button_hint.h"
#include "plix/gameplay/lives/health.h"
#include "plix/gameplay/missions/mission_manager.h"
#include "plix/gameplay/rewards/shards.h"
#include "plix/gameplay/widgets.h"
#include "plix/services/media/audio_handler.h"
#include "plix/services/media/haptic_handler.h"

namespace Plix {
namespace {

using Widgets::GroupOf;

constexpr float kStepSeconds = 0.4f;
constexpr int kPictureSortingOrder = 501;
constexpr int kReceiverSortingOrder = 502;
constexpr Vec2 kAutoHintBow{-2, 0};
constexpr Vec2 kHeartBow{-2, -0.5f};
// The lives take longer to show a new period than a longer one.
constexpr float kExtendedPeriodPause = 0.4f;
constexpr float kNewPeriodPause = 1.2f;

}  // namespace

void MissionRewards::GiveReward(Image* rewardImageFromBar, Action onComplete) {
    // Needs a current mission, since the pointer is used without a check.
    Mission& mission = *MissionManager::Instance()->CurrentMission();
    // Type and amount are copied before ClaimReward, after which the same getters speak of the
    // next tier.
    _rewardType = mission.GetRewardType();
    _amount = mission.GetRewardAmount();
    // Saved before the animation starts, so the reward does not depend on the presentation
    // reaching its end.
    Credit();
    mission.ClaimReward();
    StartSequence(Present(rewardImageFromBar->Object(), onComplete));
}

void MissionRewards::Credit() {
    switch (_rewardType) {
        case MissionRewardType::Hint:
            // A currency event for each shard, as the shards land.
            for (const int value : Shards::Split(_amount))
                UserData::AddHint(value, GameCurrencyChangeReason::missionHint);
            // The button hears of the whole amount now and is handed it in parts by LandHints, one
            // call for each shard.
            ButtonHint::OnScreen().AwaitHints(_amount);
            break;
        case MissionRewardType::AutoHint:
            for (const int value : Shards::Split(_amount)) {
                UserData::AddAutoHint(value, GameCurrencyChangeReason::missionAutoHint);
            }
            Widgets::Button<ButtonAutoHint>(CanvasName::Hint, ButtonName::AutoHint).AwaitAutoHints(_amount);
            break;
        case MissionRewardType::InfiniteHealth:
            // Held back before it is added, so the countdown does not jump ahead: with 10 minutes
            // left and 5 added, about 600 seconds stay on show until LandInfiniteHealth.
            Health::OnScreen().AwaitInfiniteHealth(_amount);
            UserData::AddInfiniteHealth(_amount);
            break;
    }
}

Sequence MissionRewards::Present(Ref<SceneObject> rewardImageFromBar, Action onComplete) {
    SetupRewards();
    co_await Animate(rewardImageFromBar);
    AudioHandler::Instance()->PlaySound(SoundName::HintShard);
    switch (_rewardType) {
        case MissionRewardType::Hint:
            co_await AnimateHintShards();
            break;
        case MissionRewardType::AutoHint:
            co_await AnimateAutoHintShards();
            break;
        case MissionRewardType::InfiniteHealth:
            co_await AnimateInfiniteHealth();
            break;
    }
    co_await Close();
    onComplete();
}

void MissionRewards::SetupRewards() {
    for (SceneObject* part : {background->Object(), rewardText->Object(), rewardImage->Object(), glow->Object()}) {
        GroupOf(part)->alpha = 0;
        // The glow stays inactive until Animate has brought the picture to its place.
        part->SetActive(part != glow->Object());
    }
    rewardText->text = MissionManager::RewardText(_rewardType, _amount);
    rewardImage->sprite = MissionManager::Instance()->rewardIcons.at(_rewardType);
}

Sequence MissionRewards::Animate(Ref<SceneObject> rewardImageFromBar) {
    SceneObject* const small = rewardImageFromBar;
    SceneObject* const large = rewardImage->Object();
    // The bar's own picture makes the flight, so its placement is kept here and put back
    // afterwards.
    const Placement home = *small;
    Tweens::Fade(background, 1, 2 * kStepSeconds).SetEase(Ease::InSine);
    Widgets::Lift(small, kPictureSortingOrder);
    Tweens::Fade(GroupOf(small->Child(0)), 0, kStepSeconds);
    Tweens::SizeDelta(small, large->Size(), 2 * kStepSeconds).SetDelay(kStepSeconds).SetEase(Ease::InSine);
    co_await Tweens::Move(small, large->Position(), 2 * kStepSeconds).SetDelay(kStepSeconds).SetEase(Ease::InSine);

    // The cast assigns only the Placement part of the object. By now the small picture has the
    // place and size of the large one, so hiding one and showing the other in the same step is not
    // seen as a jump.
    static_cast<Placement&>(*small) = home;
    GroupOf(small)->alpha = 0;
    GroupOf(small->Child(0))->alpha = 1;
    Widgets::Lower(small);
    GroupOf(large)->alpha = 1;
    glow->Object()->SetActive(true);
    Tweens::Fade(glow, 1, kStepSeconds).SetEase(Ease::InSine);
    co_await Tweens::Fade(GroupOf(rewardText->Object()), 1, kStepSeconds);
}

Sequence MissionRewards::AnimateHintShards() { return AnimateShards(ButtonName::Hint, Shards::kHintBow); }

Sequence MissionRewards::AnimateAutoHintShards() { return AnimateShards(ButtonName::AutoHint, kAutoHintBow); }

Sequence MissionRewards::AnimateShards(ButtonName receiver, Vec2 bow) {
    co_await Widgets::EnterButton(CanvasName::Hint, receiver, kReceiverSortingOrder);
    // Split is evaluated once, before the loop lowers _amount. The text counts what has not yet
    // left: with 9 remaining and a shard of 3, it is made from 6.
    for (const int value : Shards::Split(_amount)) {
        _amount -= value;
        rewardText->text = Shards::RemainingText(_amount);
        StartSequence(FlyShard(receiver, bow, value));
        co_await WaitForSeconds(Shards::kInterval);
    }
    // The shards fly on their own, so the button has to stay for one more flight after the last
    // has left.
    co_await WaitForSeconds(Shards::kFlightSeconds);
    UIManager::Instance()->ExitButton(CanvasName::Hint, receiver, true);
}

Sequence MissionRewards::FlyShard(ButtonName receiver, Vec2 bow, int value) {
    UIButton& button = Widgets::Button<UIButton>(CanvasName::Hint, receiver);
    const Ref<SceneObject> shard = CopyPicture();
    CanvasGroup* group = GroupOf(shard);
    group->alpha = 0;
    Tweens::Fade(group, 1, Shards::kFadeSeconds);
    Tweens::Fade(group, 0, Shards::kFadeSeconds).SetDelay(Shards::kShrinkSeconds);
    Tweens::Scale(shard, Shards::kEndScale, Shards::kShrinkSeconds).SetEase(Ease::InOutSine);
    co_await Shards::Fly(shard, button.notifCircle->Object()->Position(), bow).SetEase(Ease::InOutSine);

    HapticHandler::Instance()->Vibrate(HapticReason::FindHO);
    // The receiver decides the cast, and a button of another class would make the reference cast
    // throw std::bad_cast.
    if (receiver == ButtonName::Hint) {
        dynamic_cast<ButtonHint&>(button).LandHints(value);
    } else {
        dynamic_cast<ButtonAutoHint&>(button).LandAutoHints(value);
    }
    shard->Destroy();
}

Sequence MissionRewards::AnimateInfiniteHealth() {
    const Ref<Health> health = &Health::OnScreen();
    const auto ui = UIManager::Instance();
    Widgets::Lift(health->Object(), kReceiverSortingOrder);
    // The look is set before the element enters, so it already comes in with the running countdown
    // or as the bare heart.
    health->PrepareForAdd();
    co_await WaitForCallback(
        [&](Action done) { ui->EnterUIElement(CanvasName::TopArea, UIElementName::Health, 1, done); });

    // Has to be read before LandInfiniteHealth, which makes the shown seconds positive in either
    // case.
    const bool extends = health->ShownSeconds() > 0;
    const Ref<SceneObject> heart = CopyPicture();
    // The copy lies exactly over the large picture, so hiding the original makes the picture
    // itself seem to fly off.
    GroupOf(rewardImage->Object())->alpha = 0;
    Tweens::SizeDelta(heart, health->hearthIcon->Object()->Size(), 0.9f).SetEase(Ease::InSine);
    co_await Shards::Fly(heart, health->hearthIcon->Object()->Position(), kHeartBow).SetEase(Ease::InSine);

    health->LandInfiniteHealth(_amount);
    HapticHandler::Instance()->Vibrate(HapticReason::FindHO);
    co_await Tweens::Fade(GroupOf(heart), 0, Shards::kFadeSeconds).SetEase(Ease::InSine);
    heart->Destroy();

    co_await WaitForSeconds(extends ? kExtendedPeriodPause : kNewPeriodPause);
    co_await WaitForCallback(
        [&](Action done) { ui->ExitUIElement(CanvasName::TopArea, UIElementName::Health, false, done); });
    Widgets::Lower(health->Object());
}

SceneObject* MissionRewards::CopyPicture() const {
    SceneObject* copy = rewardImage->Object()->Clone(Object());
    // The copy hangs under this object and not under the picture's parent, so its position is set
    // anew.
    copy->SetPosition(rewardImage->Object()->Position());
    copy->SetScale(1);
    return copy;
}

Sequence MissionRewards::Close() {
    for (SceneObject* part : {rewardImage->Object(), rewardText->Object(), glow->Object()}) {
        Tweens::Fade(GroupOf(part), 0, 0.15f).SetEase(Ease::InSine);
    }
    // The background fades for 0.2 seconds and the other parts for 0.15, so waiting for it alone
    // is enough before all are switched off.
    co_await Tweens::Fade(background, 0, 0.2f).SetEase(Ease::InSine);
    for (SceneObject* part : {background->Object(), rewardText->Object(), rewardImage->Object(), glow->Object()}) {
        part->SetActive(false);
    }
}

}  // namespace Plix
