/*
 * Routes the presses of four buttons to the rewards canvas, an ad or the rewards panel. Claim and
 * Owe act only in regular mode. The owe badge is set from the user data both in EarlyInit and on
 * Reset, so it follows a change in between.
 */
#include "plix/gameplay/rewards/reward_buttons.h"

#include "engine/core/format.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/gameplay/game_manager.h"
#include "plix/gameplay/hints/rewarded.h"
#include "plix/gameplay/rewards/canvas_rewards.h"
#include "plix/gameplay/widgets.h"
#include "plix/services/sdk/sdk_manager.h"

namespace Plix {

void ButtonClaim::OnClick() {
    if (GameManager::IsRegularMode()) CanvasRewards::OnScreen().ClaimActions();
}

void ButtonClaimX2::Reset() {
    // The multiplier is read anew on each Reset, so the label follows CanvasRewards.
    SetButtonTopState(
        ButtonTopState::SmallSizeTextAndAdIcon,
        Format("<sprite=0>  {} X{}", SDKManager::Localization::GetText("Claim"), CanvasRewards::RewardMultiplier()));
}

void ButtonClaimX2::OnClick() {
    // Without a Rewarded the press does nothing.
    if (_rewarded) _rewarded->ShowRewarded(ButtonName::ClaimX2);
}

void ButtonCollect::OnClick() {
    UIManager::Instance()->CloseActivePopupByButton(ButtonName::Collect);
    CanvasRewards::OnScreen().ShowRewards();
}

void ButtonOwe::EarlyInit() {
    SetButtonIdentity(ButtonName::Owe);
    notifCircle->SetCount(UserData::IsThereOwe(), false);
}

void ButtonOwe::Reset() {
    notifCircle->SetCount(UserData::IsThereOwe(), false);
    buttonInfo->MakeColorGreen();
}

void ButtonOwe::OnClick() {
    if (!GameManager::IsRegularMode()) return;
    UIManager::Instance()->ExitButton(CanvasName::MainMenu, ButtonName::Owe);
    UIManager::Instance()->OpenPanel(PanelName::Rewards);
}

}  // namespace Plix
