#pragma once

#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "plix/gameplay/data/play_records.h"
#include "plix/ui/base/ui_canvas.h"

namespace Plix {

/// What is being handed out: a chest at a level's end, the welcome gift, or what is still owed from earlier.
enum class RewardsState { None = 0, Regular = 1, WelcomeGift = 3, Owes = 4 };

/// Hands out the hints that a win has booked as owed; ChestRules says when and how many. The owed count only drops as
/// hints reach the balance, so a game that ends at any moment loses none.
class CanvasRewards : public UICanvas {
public:
    /// Holds the icon and the count, and has a transition of its own.
    Ref<CanvasGroup> hintIconParent;
    Ref<Image> hintIconOnly;
    Ref<Label> hintCount;

    /// The one that the UI manager knows.
    static CanvasRewards& OnScreen();

    void SetRewardsState(RewardsState state) { _rewardsState = state; }
    RewardsState GetRewardsState() const { return _rewardsState; }
    int GetCurrentRewardAmount() const;
    /// What an ad multiplies a chest by.
    static int RewardMultiplier();

    /// Brings the hints in, and then either offers the claim buttons or hands them out.
    void ShowRewards();
    void ClaimActions();
    /// The ad's reward.
    void ClaimX2Actions();
    void ExitClaimButtons();

protected:
    void EarlyInit() override { SetCanvasIdentity(CanvasName::Rewards); }
    void OnOpenStart(MenuName) override { Reset(); }

private:
    /// `value` moves from the owed hints to the balance.
    struct HintShard {
        int value = 0;
        bool isLast = false;
    };

    void Reset();
    Sequence OpenWelcomeGift();
    Sequence Show();
    Sequence ClaimX2Animation(int hintAmount, GameCurrencyChangeReason reason);
    Sequence ClaimAnimation(int hintAmount, GameCurrencyChangeReason reason);
    void MoveHintShard(HintShard shard, GameCurrencyChangeReason reason);
    void EndClaim();

    RewardsState _rewardsState = RewardsState::None;
    bool _isClaimed = false;
};

}  // namespace Plix
