/*
 * Shows the current mission as an icon, a bar, a badge and a text strip. UpdateProgress moves the
 * gained progress into the mission at once and notes the resulting fill; the icons then fly, and
 * the last to land calls FillSlider, which brings the bar up to that fill. PopupClosed brings the
 * button in line with the mission after a claim. LateUpdate writes the remaining time each frame
 * unless "Done" or "Claim" stands there, and takes the button away and back around midnight.
 */
#include "plix/gameplay/missions/button_side_mission.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/input/input.h"
#include "engine/tween/tweens.h"
#include "plix/gameplay/missions/mission_manager.h"
#include "plix/gameplay/missions/popup_mission.h"
#include "plix/gameplay/widgets.h"
#include "plix/services/game_data.h"
#include "plix/services/media/audio_handler.h"
#include "plix/services/media/haptic_handler.h"
#include "plix/services/sdk/sdk_manager.h"

namespace Plix {
namespace {

constexpr float kStepSeconds = 0.4f;
constexpr float kWordSeconds = 5;
constexpr float kClockSeconds = 1;
constexpr float kAwayAtMidnight = 2;

constexpr int kProgressPerIcon = 5;
constexpr int kIconSortingOrder = 500;
constexpr float kIconStagger = 0.1f;
constexpr float kIconGrowSeconds = 0.3f;
constexpr float kPulseSeconds = 0.1f;
constexpr int kDebugProgress = 5;

Mission* Current() { return MissionManager::Instance()->CurrentMission(); }

// Maps the current tier's progress onto the visible part of the bar: 30 of 100 gives 0.1 + 0.8 *
// 0.3 = 0.34. Progress may exceed the target, hence the min; a completed mission has no open tier
// and counts as full.
float FillOf(const Mission& mission) {
    constexpr float kMin = ButtonSideMission::minFillAmount;
    constexpr float kMax = ButtonSideMission::maxFillAmount;
    if (mission.IsCompleted()) return kMax;
    const int target = mission.GetRewardTarget();
    return Lerp(kMin, kMax,
                static_cast<float>(std::min(mission.GetRewardProgress(), target)) / static_cast<float>(target));
}

}  // namespace

void ButtonSideMission::OnClick() { UIManager::Instance()->OpenPopup(PopupName::Mission); }

void ButtonSideMission::Reset() {
    Widgets::GroupOf(additionObject->Object())->alpha = 0;
    icon->Object()->SetLocalPosition(Vec2(0));
    _isClaimable = false;
    if (const Mission* mission = Current()) {
        slider->fillAmount = FillOf(*mission);
        ShowState(*mission);
    }
}

void ButtonSideMission::ShowState(const Mission& mission) {
    icon->sprite = MissionManager::Instance()->missionIcons.at(mission.missionType);
    _isClaimable = mission.CanClaim();
    if (_isClaimable) return ShowClaimable();
    // Only a completed mission gets a word here; for one in progress LateUpdate writes the
    // remaining time into the strip.
    if (mission.IsCompleted()) SetButtonInfo({{SDKManager::Localization::GetText("Done"), kWordSeconds}});
    notifCircle->SetNotifState(mission.IsCompleted() ? NotifState::Completed : NotifState::Off);
    buttonInfo->MakeColorDefault();
}

void ButtonSideMission::ShowClaimable() {
    SetButtonInfo({{SDKManager::Localization::GetText("Claim"), kWordSeconds}});
    notifCircle->SetNotifState(NotifState::Warning);
    buttonInfo->MakeColorGreen();
}

void ButtonSideMission::UpdateProgress() {
    Mission* mission = Current();
    if (!mission || mission->IsCompleted()) return;
    // Has to be read before TempToProgress raises it, and it is noted even when nothing was
    // gained.
    UIManager::PopupAs<PopupMission>(PopupName::Mission).oldProgress = mission->GetRewardProgress();
    const int gained = mission->tempProgress;
    if (gained == 0) return;

    mission->TempToProgress();
    // FillSlider runs only after the icons have landed, and by then Current may hold the next
    // day's mission. Fill and claim state are therefore noted now.
    _notedFill = FillOf(*mission);
    _canClaim = mission->CanClaim();
    // A gain of 12 gives 12 / 5 = 2.4, rounded up to 3 icons. The number of start positions caps
    // it, as FlyIcon uses the index to pick one.
    const int icons =
        std::min(CeilToInt(double(gained) / kProgressPerIcon), static_cast<int>(tempIconTransforms.size()));
    for (int i = 0; i < icons; ++i) FlyIcon(i, icons, gained);
}

void ButtonSideMission::FlyIcon(int index, int count, int tempProgress) {
    SceneObject* home = icon->Object();
    SceneObject* copy = home->Clone(home->Parent());
    copy->SetPosition(tempIconTransforms[index]->Position());
    copy->SetScale(0.5f);
    Widgets::Lift(copy, kIconSortingOrder);
    auto* image = copy->RequireComponent<Image>();
    image->color.a = 0;

    Engine::StartSequence(Object(), [=, this]() -> Sequence {
        // The icons appear 0.1 seconds apart, so the third starts at 0.2 seconds.
        const float delay = kIconStagger * static_cast<float>(index);
        Tweens::Fade(image, 1, 0.2f).SetDelay(delay);
        co_await Tweens::Scale(copy, 1, kIconGrowSeconds).SetDelay(delay).SetEase(Ease::OutBack);
        // The wait is the same for each icon, which keeps their spacing, and long enough for the
        // last one to have grown. With 3 icons it is 0.6 seconds: the first leaves at 0.9 and the
        // last at 1.1.
        co_await WaitForSeconds(kIconStagger * static_cast<float>(count) + kIconGrowSeconds);

        const Vec2 end = home->Position();
        const Vec2 bend(end.x + 1, (copy->Position().y + end.y) / 2);
        co_await Tweens::Path(copy, {bend, end}, kStepSeconds).SetEase(Ease::InOutSine);
        copy->Destroy();
        // Icons land 0.1 seconds apart while a pulse takes 0.2, so the pulse of the icon before is
        // stopped first.
        Tweens::Kill(home);
        Tweens::Scale(home, 1.1f, kPulseSeconds);
        co_await Tweens::Scale(home, 1, kPulseSeconds).SetDelay(kPulseSeconds);
        // Only the last icon fills the bar, so the whole gain is shown once and not per icon.
        if (index == count - 1) FillSlider(tempProgress);
    });
}

void ButtonSideMission::FillSlider(int tempProgress) {
    additionObject->text = Format("+{}", tempProgress);
    CanvasGroup* addition = Widgets::GroupOf(additionObject->Object());
    // A fade left from an earlier gain would otherwise go on changing the alpha that is set here.
    Tweens::Kill(addition);
    addition->alpha = 0;
    Tweens::Fade(addition, 1, kStepSeconds).SetEase(Ease::InSine).OnComplete([addition] {
        Tweens::Fade(addition, 0, kStepSeconds).SetDelay(0.5f).SetEase(Ease::InSine);
    });

    FillTo(_notedFill).SetEase(Ease::OutSine).OnComplete([this] {
        // The sound and the badge are for a reward newly in reach; when ShowState has already
        // marked it as claimable, only the bar moves.
        if (!_canClaim || _isClaimable) return;
        HapticHandler::Instance()->Vibrate(HapticReason::Soft);
        AudioHandler::Instance()->PlaySound(SoundName::MissionRewardReady);
        ShowClaimable();
        CanvasGroup* badge = Widgets::GroupOf(notifCircle->Object());
        badge->alpha = 0;
        Tweens::Fade(badge, 1, kStepSeconds);
    });
}

Tween ButtonSideMission::FillTo(float amount) {
    return Tweens::Field(slider, slider->fillAmount, amount, kStepSeconds);
}

void ButtonSideMission::PopupClosed() {
    const Mission* mission = Current();
    if (!mission) return;
    ShowState(*mission);
    const float fill = FillOf(*mission);
    if (mission->IsCompleted()) {
        slider->fillAmount = fill;
    } else if (!mission->CanClaim()) {
        // After a claim the bar starts again.
        const bool restarts = slider->fillAmount > fill;
        if (restarts) FillTo(minFillAmount);
        FillTo(fill).SetDelay(restarts ? kStepSeconds : 0);
    }
}

void ButtonSideMission::Update() {
    const bool adds = Input::WasKeyPressed("A");
    const bool moves = Input::WasKeyPressed("S");
    if (!(adds || moves) || !GameData::IsAdmin() || !Current()) return;
    if (adds) Current()->AddToTemp(kDebugProgress);
    if (moves) {
        UpdateProgress();
        // UpdateProgress returns early for a completed mission, so the debug gain is moved here in
        // that case; otherwise there is nothing left to move.
        Current()->TempToProgress();
    }
}

void ButtonSideMission::LateUpdate() {
    const Mission* mission = Current();
    if (!mission) return;
    const std::string timeLeft = MissionManager::Instance()->GetTimeLeft();
    // GetTimeLeft gives a bare number only in the last minute; before that it carries units and
    // does not parse. The seconds then replace even "Done" and "Claim".
    const bool isLastMinute = ParseInt(timeLeft).has_value();
    if (isLastMinute || !(mission->IsCompleted() || mission->CanClaim())) SetButtonInfo({{timeLeft, kClockSeconds}});
    if (timeLeft != "0" || _isChanging) return;

    // The text stays "0" for the rest of the day, and without the flag each of those frames would
    // start another exit. The day has at most about a second left, so the button comes back after
    // midnight.
    _isChanging = true;
    GetUITransition()->Exit();
    const auto comeBack = [this] { GetUITransition()->Enter(1, {}, {this, [this] { _isChanging = false; }}); };
    Engine::StartSequence(Object(), AddDelay(kAwayAtMidnight, comeBack));
}

Sequence ButtonSideMission::AddDelay(float delay, Action callback) {
    co_await WaitForSeconds(delay);
    callback();
}

}  // namespace Plix
