/*
 * Keeps the play button's label, colours and entrance style in line with the status of the current
 * regular level, and acts on that status when pressed. Resets, loaded levels and changes of the
 * connection all lead to the same check, which maps the status to a play state. A press asks for
 * the status again and either starts the level or opens a popup that explains the wait.
 */
#include "plix/ui/buttons/button_regular_play.h"

#include "engine/core/format.h"
#include "engine/scene/scenes.h"
#include "plix/gameplay/game_manager.h"
#include "plix/level/mechanisms/level_create_mechanism.h"
#include "plix/services/actions.h"
#include "plix/services/game_data.h"
#include "plix/services/sdk/ad_controller.h"
#include "plix/services/sdk/sdk_manager.h"
#include "plix/ui/level_numbers.h"
#include "plix/ui/theme/ui_resolver.h"
#include "plix/ui/ui_manager.h"

namespace Plix {
namespace {

using SDKManager::Localization::GetText;

LevelStatus CurrentLevelStatus() { return LevelCreateMechanism::Instance()->GetCurrentLevelStatus(GameMode::Regular); }

bool IsOnMainMenu() { return UIManager::Instance()->activeMenu == MenuName::Main; }

void SetKey(const Image& image, UIColor key) { image.Object()->RequireComponent<UIResolver>()->SetColors(key, key); }

}  // namespace

bool ButtonRegularPlay::IsHardLevel(int level) { return GameData::Values().PLIX_complexity_of_level.IsHard(level); }

bool ButtonRegularPlay::IsVeryHardLevel(int level) {
    return GameData::Values().PLIX_complexity_of_level.IsVeryHard(level);
}

// Takes the number shown to the player, which starts at 1, and tests the hard rule first.
ComplexityTagOnButton ButtonRegularPlay::GetDifficultyTagOnButton(int levelOnUI) {
    if (IsHardLevel(levelOnUI)) return ComplexityTagOnButton::Hard;
    return IsVeryHardLevel(levelOnUI) ? ComplexityTagOnButton::VeryHard : ComplexityTagOnButton::None;
}

void ButtonRegularPlay::OnEnable() {
    Listen(Actions::OnInternetStatusChanged, {this, &ButtonRegularPlay::OnInternetStatusChanged});
    Listen(Actions::OnLevelLoaded, {this, &ButtonRegularPlay::ResolvePlayState});
}

void ButtonRegularPlay::Reset() {
    ResolveColor();
    ResolvePlayState();
    // UITransition::Enter resets the widget before it animates, so presses are let through while
    // the button is still sliding in.
    _canvasGroupAll->blocksRaycasts = true;
    // Clears effects that earlier PlayAnimation calls placed under this parent.
    effectParent->DestroyChildren();
}

void ButtonRegularPlay::OnInternetStatusChanged(bool) {
    // Changes that arrive before the list is ready are skipped. A loaded level or the next Reset
    // brings the button up to date.
    if (LevelListMechanism::Instance()->isRegularLevelListReady) ResolvePlayState();
}

void ButtonRegularPlay::ResolvePlayState() {
    switch (CurrentLevelStatus()) {
        case LevelStatus::None:
            // Without a status the last label and state stay as they are.
            return;
        case LevelStatus::NeedsInternet:
            return SetPlayState(RegularPlayState::NeedsInternet);
        case LevelStatus::Loading:
            return SetPlayState(RegularPlayState::Loading);
        case LevelStatus::Ready:
            return SetPlayState(IsOnMainMenu() ? RegularPlayState::Play : RegularPlayState::LevelX);
    }
}

void ButtonRegularPlay::SetPlayState(RegularPlayState state) {
    regularPlayState = state;
    // Reset runs early in UITransition::Enter, so the style set here already applies to that same
    // entrance. On the main menu the button fades in as it slides, and elsewhere it is visible
    // throughout a longer slide.
    GetUITransition()->StartConditions(IsOnMainMenu() ? AnimationStyle::Move : AnimationStyle::OnlyMove);
    switch (state) {
        case RegularPlayState::Play:
            SetButtonTopState(ButtonTopState::BigSizeText, GetText("Play"));
            return SetComplexityState();
        case RegularPlayState::LevelX:
            // The number is that of the next level, so 11 completed levels show as 12.
            SetButtonTopState(
                ButtonTopState::SmallSizeText,
                Format("{} {}", GetText(IsExplorerMode() ? "Stage" : "Level"), CompletedInCurrentList() + 1));
            return SetComplexityState();
        case RegularPlayState::NeedsInternet:
            SetButtonTopState(ButtonTopState::SmallSizeText, GetText("NeedsInternet"));
            return SetComplexityStateNone();
        case RegularPlayState::Loading:
            SetButtonTopState(ButtonTopState::SmallSizeText, GetText("Loading"));
            return SetComplexityStateNone();
    }
}

void ButtonRegularPlay::ResolveColor() {
    const bool isExplorer = IsExplorerMode();
    SetKey(*shadow, isExplorer ? UIColor::O100 : UIColor::G200);
    SetKey(*outline, isExplorer ? UIColor::O100 : UIColor::G200);
    SetKey(*center, isExplorer ? UIColor::O : UIColor::G);
    auto& keys = *center->Object()->RequireComponent<UIResolverButton>();
    // Light and dark mode get the same key, so only the explorer mode decides which one is used.
    keys.lightModeColor2 = keys.darkModeColor2 = isExplorer ? UIColor::O100 : UIColor::G100;
}

void ButtonRegularPlay::PlayAnimation() { Templates::Instantiate(effectTemplate, effectParent); }

void ButtonRegularPlay::OnClick() {
    // Asked afresh instead of trusting regularPlayState, since the status may have changed after
    // the label was set.
    switch (CurrentLevelStatus()) {
        case LevelStatus::None:
            return;
        case LevelStatus::NeedsInternet:
            return UIManager::Instance()->OpenPopup(PopupName::NoInternet);
        case LevelStatus::Loading:
            return UIManager::Instance()->OpenPopup(PopupName::LevelLoading);
        case LevelStatus::Ready:
            return StartLevel();
    }
}

void ButtonRegularPlay::StartLevel() {
    // The mode is set first, so that it is in place when the status switches to gameplay.
    GameManager::Instance()->SetGameMode(GameMode::Regular, false);
    GameManager::Instance()->SetGameStatus(GameStatus::Gameplay);
    if (IsOnMainMenu()) return;
    // A second chance for the break between two levels, when the win itself brought no ad.
    AdController& ads = *AdController::Instance();
    // Equal counts mean that no interstitial has been added since the stored count. With 3 stored,
    // a count of 3 asks for an ad and a count of 4 does not.
    if (SDKManager::Advertisement::Interstitial::GetInterstitialShowCount() == ads.interCountOnLevelEnd) {
        ads.ShowInter(ButtonName::RegularPlay);
    }
}

}  // namespace Plix
