/*
 * Turns an amount of hints into shards that fly to the hint button, and closes the panel behind
 * the last one. Reset picks the state as the panel opens, and the state then decides the amount,
 * the reason that is booked, and whether Show hands out at once or waits for a claim button. Each
 * handout ends in ClaimAnimation, which launches the shards without waiting for them to land. The
 * callback of the last shard leads through the hint button's exit to EndClaim, so the panel's end
 * depends on that chain staying whole.
 */
#include "plix/gameplay/rewards/canvas_rewards.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/tween/tweens.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/gameplay/game_manager.h"
#include "plix/gameplay/hints/button_hint.h"
#include "plix/gameplay/rewards/chest_rules.h"
#include "plix/gameplay/rewards/shards.h"
#include "plix/gameplay/widgets.h"
#include "plix/services/game_data.h"
#include "plix/services/media/audio_handler.h"
#include "plix/services/media/haptic_handler.h"
#include "plix/ui/level_end/canvas_regular_level_end.h"

namespace Plix {
namespace {

constexpr float kOpeningPause = 0.2f;
constexpr float kBeatSeconds = 0.4f;
constexpr float kSlowEntry = 2;
constexpr float kDoubledScale = 1.5f;
constexpr float kDoubledSoundDelay = 0.3f;
constexpr float kShardFadeOutDelay = 0.7f;

void EnterClaimButton(ButtonName name) {
    UIManager::Instance()->EnterButton(CanvasName::Rewards, name, kSlowEntry, UIManager::ButtonSortingOrderLow);
}

}  // namespace

CanvasRewards& CanvasRewards::OnScreen() { return UIManager::CanvasAs<CanvasRewards>(CanvasName::Rewards); }

// A configured 0 or negative value counts as 1, so that an ad cannot shrink the chest.
int CanvasRewards::RewardMultiplier() { return std::max(GameData::Values().PLIX_reward_multiplier, 1); }

int CanvasRewards::GetCurrentRewardAmount() const {
    switch (_rewardsState) {
        case RewardsState::Regular:
            return ChestRules::GetCurrentRegularRewardAmount();
        case RewardsState::WelcomeGift:
            return GameData::Values().PLIX_welcome_gift_hint_amount;
        case RewardsState::Owes:
            // Read live, and falls as shards land; ClaimAnimation therefore gets the amount as a
            // number taken once, before the first lands.
            return UserData::IsThereOwe();
        case RewardsState::None:
            break;
    }
    return 0;
}

void CanvasRewards::Reset() {
    const GameManager& game = *GameManager::Instance();
    // In other modes the state set through SetRewardsState stays as it is.
    if (game.gameMode == GameMode::Regular) {
        _rewardsState = game.gameStatus == GameStatus::MainMenu ? RewardsState::Owes
                        : game.WonWelcomeGift()                 ? RewardsState::WelcomeGift
                                                                : RewardsState::Regular;
    }
    _isClaimed = false;
    // Show enters these three itself, one after another, so they are kept out of the canvas's own
    // opening.
    AddOpenException(TransitionOf(ButtonName::ClaimX2));
    AddOpenException(TransitionOf(ButtonName::Claim));
    AddOpenException(hintIconParent->GetComponent<UITransition>());
    hintCount->text = Format("x{}", GetCurrentRewardAmount());

    if (_rewardsState == RewardsState::WelcomeGift) {
        StartSequence(OpenWelcomeGift());
    } else if (_rewardsState != RewardsState::None) {
        ShowRewards();
    }
}

Sequence CanvasRewards::OpenWelcomeGift() {
    co_await WaitForSeconds(kOpeningPause);
    // As the child of another popup, that one's background could close it uncollected, and the panel would never end.
    UIManager& ui = *UIManager::Instance();
    while (ui.GetActivePopup() != PopupName::None) co_await NextFrame();
    ui.OpenPopup(PopupName::WelcomeGift);
}

void CanvasRewards::ShowRewards() { StartSequence(Show()); }

Sequence CanvasRewards::Show() {
    co_await WaitForSeconds(kOpeningPause);
    hintIconParent->GetComponent<UITransition>()->Enter();
    if (_rewardsState == RewardsState::Owes) {
        co_await ClaimAnimation(GetCurrentRewardAmount(), GameCurrencyChangeReason::owes);
    } else if (_rewardsState == RewardsState::WelcomeGift) {
        co_await ClaimAnimation(GetCurrentRewardAmount(), GameCurrencyChangeReason::welcomeGift);
    } else if (_rewardsState == RewardsState::Regular) {
        // For a chest the sequence ends with the buttons; ClaimActions or ClaimX2Actions carries
        // on from there.
        EnterClaimButton(ButtonName::ClaimX2);
        co_await WaitForSeconds(kBeatSeconds);
        EnterClaimButton(ButtonName::Claim);
    }
}

void CanvasRewards::ExitClaimButtons() {
    UIManager::Instance()->ExitButton(CanvasName::Rewards, ButtonName::ClaimX2);
    UIManager::Instance()->ExitButton(CanvasName::Rewards, ButtonName::Claim);
}

void CanvasRewards::ClaimActions() {
    ExitClaimButtons();
    // The exchange runs for a chest alone and lets the first claim through; a second press finds
    // the flag set. The buttons leave either way.
    if (_rewardsState != RewardsState::Regular || std::exchange(_isClaimed, true)) return;
    StartSequence(ClaimAnimation(GetCurrentRewardAmount(), GameCurrencyChangeReason::chest_single));
}

void CanvasRewards::ClaimX2Actions() {
    ExitClaimButtons();
    // An ad may report after its time-out has let the player take the single claim.
    if (_rewardsState != RewardsState::Regular || std::exchange(_isClaimed, true)) return;
    const int single = GetCurrentRewardAmount();
    // A chest of 3 with a multiplier of 2 makes 6, of which 3 are added to the debt, the first 3
    // being owed since the win. The product is taken in double, where it cannot overflow int.
    const int whole = ToInt(double(single) * RewardMultiplier());
    // The ad has paid for the whole of it, which is owed from now until its shards land.
    UserData::IsThereOwe.Add(whole - single);
    StartSequence(ClaimX2Animation(whole, GameCurrencyChangeReason::chest_double));
}

Sequence CanvasRewards::ClaimX2Animation(int hintAmount, GameCurrencyChangeReason reason) {
    AudioHandler::Instance()->PlaySound(SoundName::DoubleRewards, kDoubledSoundDelay);
    co_await Tweens::Scale(hintCount->Object(), kDoubledScale, kBeatSeconds);
    hintCount->text = Format("x{}", hintAmount);
    co_await Tweens::Scale(hintCount->Object(), 1, kBeatSeconds);
    co_await ClaimAnimation(hintAmount, reason);
}

Sequence CanvasRewards::ClaimAnimation(int hintAmount, GameCurrencyChangeReason reason) {
    const std::vector<int> values = Shards::Split(hintAmount);
    // With no last shard there would be no callback to close the panel.
    if (values.empty()) co_return EndClaim();

    co_await WaitForSeconds(kBeatSeconds);
    AudioHandler::Instance()->PlaySound(SoundName::HintShard);
    // Each shard reads the button's position as it leaves, so the button has to be in place first.
    co_await Widgets::EnterButton(CanvasName::Hint, ButtonName::Hint, UIManager::ButtonSortingOrderHigh);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The count drops as a shard leaves, not as it lands: values of 2, 2 and 1 out of 5 leave
        // 3, 1 and 0.
        hintAmount -= values[i];
        hintCount->text = Shards::RemainingText(hintAmount);
        MoveHintShard({values[i], i + 1 == values.size()}, reason);
        co_await WaitForSeconds(Shards::kInterval);
    }
}

void CanvasRewards::MoveHintShard(HintShard shard, GameCurrencyChangeReason reason) {
    SceneObject* copy = hintIconOnly->Object()->Clone(hintIconParent->Object());
    copy->SetPosition(hintIconOnly->Object()->Position());
    auto* image = copy->RequireComponent<Image>();
    image->color.a = 0;
    Tweens::Fade(image, 1, Shards::kFadeSeconds);
    Tweens::Fade(image, 0, Shards::kFadeSeconds).SetDelay(kShardFadeOutDelay);
    if (shard.isLast) Tweens::Fade(hintIconParent, 0, Shards::kFadeSeconds).SetDelay(kShardFadeOutDelay);

    const auto leave = [this] {
        UIManager::Instance()->ExitButton(CanvasName::Hint, ButtonName::Hint, true, {this, &CanvasRewards::EndClaim});
    };
    // The booking hangs on the shrink, the copy's removal on the flight. Captures are by value
    // because both callbacks run after this method has returned.
    Tweens::Scale(copy, Shards::kEndScale, Shards::kShrinkSeconds).OnComplete([=] {
        // Out of the owed hints and into the balance in one frame.
        UserData::RemoveOwe(shard.value);
        // Just the last shard carries leave, since its exit ends the claim and closes the panel.
        ButtonHint::OnScreen().AddHint(shard.value, reason, true, shard.isLast ? Action(leave) : Action());
    });
    Shards::Fly(copy, ButtonHint::OnScreen().notifCircle->Object()->Position(), Shards::kHintBow).OnComplete([copy] {
        HapticHandler::Instance()->Vibrate(HapticReason::FindHO);
        copy->Destroy();
    });
}

void CanvasRewards::EndClaim() {
    // The level's end is told of the return before the panel is closed.
    if (_rewardsState == RewardsState::Regular) {
        UIManager::CanvasAs<CanvasRegularLevelEnd>(CanvasName::RegularLevelEnd).OnRegularRewardsReturn();
    }
    if (_rewardsState != RewardsState::None) UIManager::Instance()->ClosePanel(PanelName::Rewards);
}

}  // namespace Plix
