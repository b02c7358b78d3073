/*
 * Starts hints from the player's balance and shows on a badge what is left of it. Outside the
 * tutorial a press does not take the hint itself: it hands GameplayManager a payment callback, and
 * PayForHint lowers the balance when that is called. Until then IsHintUnpaid makes ShownAmount one
 * less, so badge and balance differ on purpose. Changes to the balance are followed by UpdateHint,
 * which sets the button's state and then the number. The nudge shares its idle clock,
 * `lastFoundTimeForHint`, with the finds in GameplayManager.
 */
#include "plix/gameplay/hints/button_hint.h"

#include <algorithm>

#include "engine/time/time.h"
#include "engine/tween/tweens.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/gameplay/game_manager.h"
#include "plix/gameplay/gameplay_manager.h"
#include "plix/gameplay/hints/rewarded.h"
#include "plix/gameplay/widgets.h"
#include "plix/services/log/logger.h"
#include "plix/services/media/audio_handler.h"
#include "plix/ui/theme/ui_resolver.h"
#include "plix/ui/theme/ui_resources.h"
#include "plix/ui/tutorial/tutorial_manager.h"

namespace Plix {
namespace {

constexpr float kIdleSeconds = 15;
constexpr float kNudgeDegrees = 7;

}  // namespace

ButtonHint& ButtonHint::OnScreen() { return Widgets::Button<ButtonHint>(CanvasName::Hint, ButtonName::Hint); }

bool ButtonHint::AdditionalClickableConditions() { return GameManager::IsPlaying(); }

void ButtonHint::ShowHint() {
    GameplayManager& gameplay = *GameplayManager::Instance();
    if (TutorialManager::IsTutorialLevel()) return gameplay.ShowHint();
    // Tests the whole balance, not ShownAmount, so a hint still flying to the badge can already be
    // used.
    if (UserData::GetHintAmount() <= 0) {
        AudioHandler::Instance()->PlaySound(SoundName::ButtonClick);
        if (_rewarded) _rewarded->ShowRewarded(ButtonName::Hint);
        return;
    }
    // The badge counts the hint off now, but the balance loses it only with its effect, so that a game that ends
    // while the camera is still on its way keeps it.
    gameplay.ShowHint({}, {this, &ButtonHint::PayForHint});
    // Must follow the request, since ShownAmount leaves the hint out only once IsHintUnpaid is
    // true: a balance of 3 then shows 2.
    UpdateHint(true);
}

void ButtonHint::PayForHint() {
    UserData::RemoveHint(1, GameCurrencyChangeReason::hint);
    // Not animated, because the badge already left this hint out when the button was pressed.
    UpdateHint(false);
}

void ButtonHint::AddHint(int amount, GameCurrencyChangeReason reason, bool anim, Action callback) {
    UserData::AddHint(amount, reason);
    UpdateHint(anim, callback);
}

void ButtonHint::RemoveHint(int amount, GameCurrencyChangeReason reason, bool anim, Action callback) {
    UserData::RemoveHint(amount, reason);
    UpdateHint(anim, callback);
}

void ButtonHint::LandHints(int amount) {
    _unshown = std::max(0, _unshown - amount);
    UpdateHint(true);
}

int ButtonHint::ShownAmount() const {
    return UserData::GetHintAmount() - _unshown - (GameplayManager::Instance()->IsHintUnpaid() ? 1 : 0);
}

void ButtonHint::GiveReward() {
    // The hint is added first so that ShowHint finds a positive balance and does not offer another
    // ad.
    AddHint(1, GameCurrencyChangeReason::hintRewarded, true);
    ShowHint();
}

void ButtonHint::UpdateHint(bool animate, Action callback) {
    UpdateHintState();
    notifCircle->SetCount(ShownAmount(), animate, callback);
}

// The first match decides: the tutorial outranks the amount, and the game status matters only when
// there is nothing to show. An ad is offered just in the statuses around a running level.
void ButtonHint::UpdateHintState() {
    if (TutorialManager::IsTutorialLevel()) return SetHintState(HintState::Unlimited);
    if (ShownAmount() > 0) return SetHintState(HintState::Limited);
    switch (GameManager::Instance()->gameStatus) {
        case GameStatus::Transition:
        case GameStatus::Gameplay:
        case GameStatus::LevelPaused:
            return SetHintState(HintState::WithRewarded);
        case GameStatus::MainMenu:
        case GameStatus::LevelFail:
        case GameStatus::LevelSuccess:
            return SetHintState(HintState::DummyBlank);
        case GameStatus::Preload:
            // The button keeps the state it had.
            return Logger::Log(LogTopic::UI, "This game status is not handled for hint button!");
    }
}

void ButtonHint::Update() {
    GameplayManager& gameplay = *GameplayManager::Instance();
    if (!GameManager::IsPlaying() || Time::Now() - gameplay.lastFoundTimeForHint <= kIdleSeconds) return;
    if (TutorialManager::IsTutorialLevel() || gameplay.IsHintActive()) return;
    // Restarting the clock spaces the nudges: after a find at 40 seconds they come just after 55
    // and just after 70.
    gameplay.lastFoundTimeForHint = Time::Now();
    Animate();
}

void ButtonHint::Animate() {
    // Finishes a nudge that is still running, so the new one does not start from a half-turned
    // icon.
    _nudge.Complete();
    const UIResources& palette = *UIResources::Instance();
    const UIResolver& own = *icon->Object()->RequireComponent<UIResolver>();
    // Taken from the palette and not from the icon, whose present tint may not be its resting
    // colour.
    const Color rest = palette.ByMode(own.lightModeColor, own.darkModeColor);
    // The tints follow each other and end at 0.8 seconds; the inserted turns start at fixed times
    // beside them and end at 1.
    _nudge = TweenChain(this)
                 .Append(Tweens::Tint(icon, palette.UIColors.at(UIColor::Y), 0.4f).SetEase(Ease::OutSine))
                 .Append(Tweens::Tint(icon, rest, 0.4f).SetEase(Ease::InSine))
                 .Insert(0, Tweens::LocalRotate(icon->Object(), kNudgeDegrees, 0.2f))
                 .Insert(0.2f, Tweens::LocalRotate(icon->Object(), 0, 0.8f).SetEase(Ease::OutElastic));
}

}  // namespace Plix
