/*
 * Plays through today's mission as a chain of awaited steps. OnOpenStart sets the popup to what
 * the player last saw, then AnimationOnOpen starts RunTiers, which fills the bar, claims, and
 * rolls over until a tier is not reached or the mission is completed. The steps fetch the mission
 * afresh through Current(), since a claim or a new day can change it between two waits. LateUpdate
 * watches the countdown beside this chain, and the two meet in flags: _isClaiming holds back the
 * close at midnight, and _isChanging stops further claims.
 */
#include "plix/gameplay/missions/popup_mission.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/tween/tweens.h"
#include "plix/gameplay/game_manager.h"
#include "plix/gameplay/missions/button_side_mission.h"
#include "plix/gameplay/missions/mission_manager.h"
#include "plix/gameplay/missions/mission_rewards.h"
#include "plix/gameplay/widgets.h"
#include "plix/services/sdk/sdk_manager.h"

namespace Plix {
namespace {

constexpr float kStepSeconds = 0.4f;
constexpr float kQuickSeconds = 0.2f;
constexpr float kFillSeconds = 0.6f;
/// A tier that was already full when last seen still fills its last fifth.
constexpr int kVisibleStretch = 5;

// Indexed by the number of the mission type in SetPopupText, so the order here has to follow that
// enum, and a new type needs its key at the matching place.
constexpr std::string_view kTaskKeys[] = {"CompleteLevelMissionInfo", "FindHiddenMissionInfo", "StreakMissionInfo"};

Mission& Current() { return *MissionManager::Instance()->CurrentMission(); }

// The cast comes before the division, so 3 of 4 gives 0.75 and not 0. The target must not be 0.
float Ratio(int progress, int target) { return static_cast<float>(progress) / static_cast<float>(target); }

Tween FadeTo(SceneObject* object, float alpha) { return Tweens::Fade(Widgets::GroupOf(object), alpha, kStepSeconds); }

Tween FadeIn(SceneObject* object) {
    object->SetActive(true);
    Widgets::GroupOf(object)->alpha = 0;
    return FadeTo(object, 1);
}

/// Undoes whatever an animation that was cut short has left.
void MakeOpaque(SceneObject* object) {
    CanvasGroup* group = Widgets::GroupOf(object);
    Tweens::Kill(group);
    group->alpha = 1;
}

}  // namespace

void PopupMission::OnOpenStart() {
    const Mission& mission = Current();
    for (SceneObject* part :
         {infoText->Object(), progressionText->Object(), progressionTextWithMask->Object(), rewardImage->Object()}) {
        MakeOpaque(part);
    }
    missionImage->sprite = MissionManager::Instance()->missionIcons.at(mission.missionType);
    SetPopupText();
    ShowReward(mission);

    const int target = mission.GetRewardTarget();
    // Progress can be lower than last seen once a new tier or day has begun; the bar then starts
    // from the lower count instead of running backwards.
    oldProgress = std::min(oldProgress, mission.GetRewardProgress());
    // With a target of 10 the bar starts at 10 - 10 / 5 = 8, so that FillBar has something to show
    // before the claim.
    if (mission.CanClaim() && oldProgress >= target) oldProgress = target - target / kVisibleStretch;
    const int shown = mission.IsCompleted() ? target : oldProgress;
    Tweens::Kill(slider);
    slider->SetValue(Ratio(shown, target));
    ShowProgress(shown, target);

    rewardCheckmark->Object()->SetActive(mission.IsCompleted());
    ContinueButton()->SetActive(!mission.CanClaim());
    if (mission.IsCompleted()) {
        rewardText->text.clear();
        rewardCheckmark->fillAmount = 1;
    } else {
        closeButton->SetActive(!mission.CanClaim());
    }
}

void PopupMission::OnCloseComplete() {
    const GameStatus status = GameManager::Instance()->gameStatus;
    if (status != GameStatus::MainMenu && status != GameStatus::LevelSuccess) return;
    const CanvasName canvas = status == GameStatus::MainMenu ? CanvasName::MainMenu : CanvasName::RegularLevelEnd;
    Widgets::Button<ButtonSideMission>(canvas, ButtonName::SideMission).PopupClosed();
}

void PopupMission::SetPopupText() {
    using SDKManager::Localization::GetText;
    const Mission& mission = Current();
    const std::string_view task = kTaskKeys[static_cast<int>(mission.missionType)];
    infoText->text = mission.IsCompleted() ? GetText("MissionCompleted")
                                           : ReplaceAll(GetText(task), "XX", ToText(mission.GetRewardTarget()));
}

void PopupMission::AnimationOnOpen(bool isClaimed) {
    // Two runs at once would both move the bar and could both claim.
    _animation.Stop();
    _animation = StartSequence(RunTiers(isClaimed));
}

Sequence PopupMission::RunTiers(bool isClaimed) {
    while (!Current().IsCompleted()) {
        co_await FillBar();
        // Stopping on _isChanging lets CloseAtMidnight go ahead instead of waiting through another
        // claim.
        if (!Current().CanClaim() || _isChanging) break;
        co_await Claim();
        isClaimed = true;
        // ShowCompletion brings in the buttons and the text itself, so the lines after the loop
        // are skipped.
        if (Current().IsCompleted()) co_return co_await ShowCompletion();
        co_await NewMissionAnimation();
    }
    if (!isClaimed) co_return;
    FadeInButtons();
    SetPopupText();
}

Sequence PopupMission::FillBar() {
    const int target = Current().GetRewardTarget();
    const int progress = std::min(Current().GetRewardProgress(), target);
    const Tween fill = MoveSlider(Ratio(progress, target), kFillSeconds).SetEase(Ease::OutSine);
    // The old count is swapped out and compared in one step: from 2 to 5 the labels count along
    // with the bar, while an equal or higher old count leaves just the final text below.
    if (std::exchange(oldProgress, progress) < progress) {
        fill.OnUpdate([this, target] { ShowProgress(ToInt(slider->Value() * static_cast<float>(target)), target); });
    }
    co_await fill;
    ShowProgress(progress, target);
}

Sequence PopupMission::Claim() {
    _isClaiming = true;
    co_await Tweens::Scale(progressionTextWithMask->Object(), 1.2f, kQuickSeconds).SetEase(Ease::OutSine);
    co_await Tweens::Scale(progressionTextWithMask->Object(), 1, kQuickSeconds).SetEase(Ease::InSine);
    // A new day may have replaced the mission meanwhile. The presenter claims the tier as it starts.
    if (Current().CanClaim()) {
        co_await WaitForCallback([this](Action done) { missionRewards->GiveReward(rewardImage, done); });
    }
    _isClaiming = false;
}

Sequence PopupMission::NewMissionAnimation() {
    co_await FadeProgressTexts(0, kQuickSeconds, Ease::InSine);
    // Emptied while invisible, so that the finished tier's count does not fade back in; FillBar
    // writes the new one.
    progressionText->text = progressionTextWithMask->text = "";
    ShowReward(Current());
    co_await FadeTo(infoText->Object(), 0);

    SetPopupText();
    FadeProgressTexts(1, kStepSeconds, Ease::OutSine);
    co_await FadeTo(infoText->Object(), 1);
    co_await MoveSlider(0, kStepSeconds);
    // Not awaited: the picture fades in while the next pass of RunTiers is already filling the
    // bar.
    FadeIn(rewardImage->Object());
}

Sequence PopupMission::ShowCompletion() {
    co_await FadeTo(infoText->Object(), 0);
    SetPopupText();
    FadeTo(infoText->Object(), 1);
    FadeInButtons();
    rewardText->text.clear();
    rewardCheckmark->fillAmount = 0;
    co_await FadeIn(rewardImage->Object());
    rewardCheckmark->Object()->SetActive(true);
    Tweens::Field(rewardCheckmark, rewardCheckmark->fillAmount, 1, kQuickSeconds);
}

void PopupMission::LateUpdate() {
    if (!timeLeftText->Object()->IsActiveInHierarchy() || !MissionManager::Instance()->CurrentMission()) return;
    timeLeftText->text = MissionManager::Instance()->GetTimeLeft();
    if (timeLeftText->text == "0" && !_isChanging) StartSequence(CloseAtMidnight());
}

Sequence PopupMission::CloseAtMidnight() {
    _isChanging = true;
    co_await WaitUntil([this] { return !_isClaiming && !IsPopupOpening() && !IsPopupClosing(); });
    co_await WaitForCallback([](Action done) { UIManager::Instance()->CloseActivePopupBySystem(done); });
    // Cleared after the close, or the next opening would neither claim nor close at midnight.
    _isChanging = false;
}

void PopupMission::ShowReward(const Mission& mission) {
    rewardText->text = MissionManager::RewardText(mission.GetRewardType(), mission.GetRewardAmount());
    rewardImage->sprite = MissionManager::Instance()->rewardIcons.at(mission.GetRewardType());
}

void PopupMission::ShowProgress(int progress, int target) {
    progressionText->text = progressionTextWithMask->text = Format("{}/{}", progress, target);
}

Tween PopupMission::MoveSlider(float value, float seconds) {
    // The tween belongs to the slider, which is how OnOpenStart can kill one left over from an
    // earlier showing.
    return Tweens::Value(slider, slider->Value(), value, seconds, [this](float now) { slider->SetValue(now); });
}

Tween PopupMission::FadeProgressTexts(float alpha, float seconds, Ease ease) {
    Tweens::Fade(Widgets::GroupOf(progressionText->Object()), alpha, seconds).SetEase(ease);
    // Both fades have the same length, so awaiting the returned one covers the pair.
    return Tweens::Fade(Widgets::GroupOf(progressionTextWithMask->Object()), alpha, seconds).SetEase(ease);
}

void PopupMission::FadeInButtons() {
    FadeIn(closeButton);
    FadeIn(ContinueButton());
}

SceneObject* PopupMission::ContinueButton() const { return buttons.at(ButtonName::Continue)->Object(); }

}  // namespace Plix
