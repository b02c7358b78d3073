/*
 * Draws the lives element in one of three widths: the heart alone, with the count, or with the
 * countdown of infinite lives. Update compares the seconds to show with the visibility of the
 * countdown and starts the closing animation when a period has run out. Minutes that are saved but
 * still flying are held in _unshownMinutes, so AwaitInfiniteHealth must come before the matching
 * LandInfiniteHealth. The loss and the refill change the count through ShowLives, and flags keep
 * the longer sequences from starting twice.
 */
#include "plix/gameplay/lives/health.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/time/time.h"
#include "engine/tween/tweens.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/gameplay/gameplay_manager.h"
#include "plix/gameplay/widgets.h"
#include "plix/services/game_data.h"
#include "plix/services/media/audio_handler.h"
#include "plix/services/media/haptic_handler.h"
#include "plix/services/sdk/sdk_manager.h"
#include "plix/ui/popups/popup_fail.h"

namespace Plix {
namespace {

constexpr float kStepSeconds = 0.2f;
constexpr int kSecondsPerMinute = 60;
constexpr int kTickTockFromSeconds = 14;
// Longer than the 14 seconds in which the sound may start, so a period that runs out starts it
// once although Update asks every frame.
constexpr float kTickTockInterval = 30;
constexpr Tweens::Shake kLossShake{.strength = {10, 0}, .vibrato = 8, .randomness = 10};

constexpr int kRefillSortingOrder = 999;
constexpr float kRefillStartScale = 4;
constexpr float kRefillFlightSeconds = 0.5f;
constexpr float kRefillFadeDelay = 0.05f;

CanvasGroup* GroupOf(const Component* part) { return Widgets::GroupOf(part->Object()); }

Tween FadePart(const Component* part, float alpha) {
    return Tweens::Fade(GroupOf(part), alpha, kStepSeconds).SetEase(Ease::InOutSine);
}

}  // namespace

Health& Health::OnScreen() { return Widgets::Element<Health>(CanvasName::TopArea, UIElementName::Health); }

void Health::Reset() {
    // The mission's reward is in charge meanwhile.
    if (UIManager::Instance()->GetActivePopup() == PopupName::Mission) return;
    const GameplayManager& gameplay = *GameplayManager::Instance();
    const bool infinite = UserData::InfiniteHealth() > 0;
    ShowAtOnce(infinite ? defaultSizeForTimer : defaultSizeForCount, !infinite, infinite);
    // Lost lives count only in a level already begun and without infinite lives: with 3 per level
    // and 1 lost it shows 2, but 3 in a new level.
    ShowLives(gameplay.LivesPerLevel() - (infinite || gameplay.IsNewLevel() ? 0 : UserData::RegularLostLives()));
}

void Health::PrepareForAdd() {
    const bool infinite = ShownSeconds() > 0;
    // Without a running period both texts are hidden and only the heart's width is left, from
    // which StartPeriod widens the element.
    ShowAtOnce(infinite ? defaultSizeForTimer : defaultSizeX, false, infinite);
}

void Health::ShowAtOnce(float width, bool count, bool countdown) {
    bgRect->sizeDelta.x = width;
    GroupOf(countText)->alpha = count ? 1 : 0;
    GroupOf(timerText)->alpha = GroupOf(infiniteIcon)->alpha = countdown ? 1 : 0;
}

void Health::ShowLives(int lives) {
    // The clamp keeps the count between 0 and the level's lives, so an extra loss or an extra
    // heart landing cannot push it out of range.
    _shownLives = std::clamp(lives, 0, GameplayManager::Instance()->LivesPerLevel());
    countText->text = ToText(_shownLives);
}

Tween Health::Resize(float width) {
    return Tweens::Field(bgRect, bgRect->sizeDelta.x, width, kStepSeconds).SetEase(Ease::InOutSine);
}

// Gives 45 seconds as "45", and 100 seconds as 2 minutes, since 1.67 is rounded. From an hour on
// the minutes are cut off instead: 3719 seconds give 1 hour and 1 minute.
std::string Health::CountdownText(int seconds) {
    using SDKManager::Localization::GetText;
    if (seconds <= 0) return "";
    if (seconds < 60) return ToText(seconds);
    if (seconds < 3600) return Format("{}{}", RoundToInt(seconds / 60.0), GetText("Minute"));
    return Format("{}{} {}{}", seconds / 3600, GetText("Hour"), seconds % 3600 / 60, GetText("Minute"));
}

// With 5 minutes left and 15 more saved but in flight, 1200 - 900 = 300 seconds are shown. When no
// period ran before, the saved time soon falls below the held-back minutes, and the result stays
// at 0.
int Health::ShownSeconds() const {
    return std::max(0, UserData::InfiniteHealth() - _unshownMinutes * kSecondsPerMinute);
}

void Health::Update() {
    const int seconds = ShownSeconds();
    timerText->text = CountdownText(seconds);
    const bool tickTockIsDue = !_lastPlayedTime || Time::Now() - *_lastPlayedTime > kTickTockInterval;
    if (seconds > 0 && seconds <= kTickTockFromSeconds && tickTockIsDue) {
        AudioHandler::Instance()->PlaySound(SoundName::TickTock);
        _lastPlayedTime = Time::Now();
    }
    // A visible countdown with no seconds left means that a period has just ended. EndPeriod fades
    // it to 0, so the condition does not hold again afterwards, and the flag covers the frames in
    // between.
    if (seconds <= 0 && TimerGroup()->alpha > 0 && !_isNoInfiniteHealthAnimationPlaying) {
        Engine::StartSequence(Object(), EndPeriod());
    }
}

CanvasGroup* Health::TimerGroup() {
    if (!_timerGroup) _timerGroup = GroupOf(timerText);
    return _timerGroup.Get();
}

Sequence Health::EndPeriod() {
    _isNoInfiniteHealthAnimationPlaying = true;
    // The number is set while the count is still hidden; it fades in only at the last step.
    ShowLives(GameplayManager::Instance()->currentHealth);
    FadePart(timerText, 0);
    // The width passes through that of the heart alone, so the countdown is gone before room for
    // the count opens.
    co_await Resize(defaultSizeX);
    FadePart(infiniteIcon, 0);
    co_await Resize(defaultSizeForCount);
    co_await FadePart(countText, 1);
    _isNoInfiniteHealthAnimationPlaying = false;
}

void Health::LandInfiniteHealth(int minutes) {
    // A period already on show just grows: giving the minutes back raises ShownSeconds at once.
    // Otherwise the element has to be opened first, and StartPeriod gives them back at its end.
    if (ShownSeconds() > 0) {
        _unshownMinutes = std::max(0, _unshownMinutes - minutes);
        return;
    }
    Engine::StartSequence(Object(), StartPeriod(minutes));
}

Sequence Health::StartPeriod(int minutes) {
    // The countdown shows before the period runs, which must not look like its end.
    _isNoInfiniteHealthAnimationPlaying = true;
    co_await Resize(defaultSizeForTimer);
    FadePart(infiniteIcon, 1);
    co_await FadePart(timerText, 1);
    // The minutes are released in the same step as the flag, so no Update sees a visible countdown
    // with nothing left and takes it for the end of a period.
    _unshownMinutes = std::max(0, _unshownMinutes - minutes);
    _isNoInfiniteHealthAnimationPlaying = false;
}

void Health::LoseHealthAnimation() {
    // Asks for the saved period and not for ShownSeconds, so infinite lives that are still in
    // flight count already.
    if (GameData::Values().PLIX_healthV2 <= 0 || UserData::InfiniteHealth() > 0) return;
    CanvasGroup* count = GroupOf(countText);
    // Two losses may follow closely. Completing the running tweens brings the heart to rest and
    // lets the earlier loss take its life off; the Kill then removes the fade-in which that
    // completion starts, so it cannot work against the new fade-out.
    Tweens::Complete(hearthIcon->Object());
    Tweens::Complete(count);
    Tweens::Kill(count);
    SceneObject* heart = hearthIcon->Object();
    Tweens::ShakePosition(heart, 2 * kStepSeconds, kLossShake).OnUpdate([heart] {
        // Whole units keep the picture crisp.
        heart->anchoredPosition.x = std::nearbyint(heart->anchoredPosition.x);
    });
    Tweens::Fade(count, 0, kStepSeconds).OnComplete([this, count] {
        // The number changes while it is invisible, halfway through the shake of 0.4 seconds.
        ShowLives(_shownLives - 1);
        Tweens::Fade(count, 1, kStepSeconds);
    });
}

void Health::RefreshHealthWithAnimation(Action callback) {
    // A call during a running refill is dropped together with its callback.
    if (!_isGiveHealthAnimationPlaying) Engine::StartSequence(Object(), Refill(callback));
}

Sequence Health::Refill(Action callback) {
    _isGiveHealthAnimationPlaying = true;
    UIButton::SetGlobalInput(false);
    Widgets::Lift(Object(), kRefillSortingOrder);

    const Ref<SceneObject> source = UIManager::PopupAs<PopupFail>(PopupName::Fail).heartOnPopup;
    SequenceHandle lastHeart;
    for (int i = 0; i < GameplayManager::Instance()->LivesPerLevel(); ++i) {
        // Each beat of the popup's heart takes 0.375 seconds and a flight 0.5, so the next heart
        // leaves before the last one has landed.
        co_await Tweens::Scale(source, 1.1f, 0.25f).SetEase(Ease::Linear);
        co_await Tweens::Scale(source, 1, 0.125f).SetEase(Ease::Linear);
        lastHeart = Engine::StartSequence(Object(), FlyHeart(source->Position()));
    }
    // The flights last equally long, so the heart that started last also lands last, and waiting
    // for it covers the others.
    co_await lastHeart;

    _isGiveHealthAnimationPlaying = false;
    Widgets::Lower(Object());
    callback();
}

Sequence Health::FlyHeart(Vec2 start) {
    const SceneObject* home = hearthIcon->Object();
    const Ref<SceneObject> heart = home->Clone(home->Parent());
    auto* image = heart->RequireComponent<Image>();
    image->color.a = 0;
    heart->SetPosition(start);
    heart->SetScale(kRefillStartScale);

    const Vec2 end = home->Position();
    Tweens::Fade(image, 1, 0.1f).SetDelay(kRefillFadeDelay);
    Tweens::Scale(heart, home->localScale, kRefillFlightSeconds).SetDelay(kRefillFadeDelay);
    // The path passes a point straight below or above the target at half the height: from (0, 0)
    // to (100, 200) it goes by way of (100, 100).
    co_await Tweens::Path(heart, {{end.x, (start.y + end.y) / 2}, end}, kRefillFlightSeconds);

    heart->Destroy();
    ShowLives(_shownLives + 1);
    HapticHandler::Instance()->Vibrate(HapticReason::FindHO);
}

}  // namespace Plix
