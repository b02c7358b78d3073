/*
 * Runs the admin's panel and bar in the main scene and passes admin commands on to the clock, the
 * hints, the user data and the menu. A test build shows the panel at start. Status changes arrive
 * while the component listens to the hub, and fold the bar at a level's end and restore it
 * afterwards. Commands that change the clock finish with a menu refresh, so callers wrap them in
 * WhenSettled.
 */
#include "plix/admin/admin_controller.h"

#include <utility>

#include "brenic/admin/super_user.h"
#include "engine/tween/tweens.h"
#include "plix/admin/in_game_bar.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/gameplay/game_manager.h"
#include "plix/gameplay/hints/button_hint.h"
#include "plix/gameplay/widgets.h"
#include "plix/services/actions.h"
#include "plix/services/game_data.h"
#include "plix/services/log/logger.h"
#include "plix/services/screen_resolver.h"
#include "plix/services/timer.h"

namespace Plix {
namespace {

constexpr float kPanelYWithNotch = -190;
constexpr float kPanelY = -100;
constexpr float kBarScaleTime = 0.35f;
/// Between the handle and the side of the screen, while the level end has it in the corner.
constexpr float kCornerMargin = 24;
/// An admin must also get out of a change of screen that hangs.
constexpr float kSettleTimeout = 20;

}  // namespace

void AdminController::OnCreate() {
    SetInstance(this);
    GameData::AdminBar() = InGameBar;
}

void AdminController::OnEnable() {
    Listen(Actions::OnGameStatusChanged, {this, &AdminController::OnGameStatusChanged});
}

void AdminController::OnStart() {
    if (!GameData::IsTestBuild()) return;
    Kleb::Brenic::Admin::SuperUser::Activate();
    Logger::Log(LogTopic::ADMIN, "This version is in 'x.x.x' format");
    ToggleInGamePanel();
}

void AdminController::AnchorPanel() {
    InGamePanel->anchoredPosition.y = ScreenResolver::Instance()->hasNotch ? kPanelYWithNotch : kPanelY;
}

void AdminController::ToggleInGamePanel() {
    AnchorPanel();
    InGamePanel->SetActive(!IsInGamePanelActive());
}

void AdminController::ToggleInGameBar() {
    AnchorPanel();
    _barActive = !_barActive;
    // A second tap may come while the bar is still scaling, and two tweens would then pull its
    // scale towards different ends.
    Tweens::Kill(InGameBar);
    if (_barActive) {
        Tweens::Scale(InGameBar, 1, kBarScaleTime).SetEase(Ease::OutBack);
    } else {
        Tweens::Scale(InGameBar, 0, kBarScaleTime);
        InGameBar->RequireComponent<Plix::InGameBar>()->DestroyTempObjects();
    }
}

void AdminController::OnGameStatusChanged(GameStatus status) {
    const bool isAtLevelEnd = status == GameStatus::LevelSuccess;
    // Repeated statuses change nothing. A level end with the panel hidden is not recorded either,
    // so leaving it moves nothing back; once recorded, leaving is handled even if the panel has
    // been hidden since.
    if (isAtLevelEnd == _isAtLevelEnd || (isAtLevelEnd && !IsInGamePanelActive())) return;
    _isAtLevelEnd = isAtLevelEnd;
    isAtLevelEnd ? MakeRoomForLevelEnd() : TakeBackRoom();
}

/// The level end's headline stands where the bar hangs, and the bar has nothing to show until the next level: it folds
/// away, and its handle waits in the top corner, which the level end leaves clear.
void AdminController::MakeRoomForLevelEnd() {
    // Must be noted before the toggle, which flips _barActive.
    _foldedForLevelEnd = _barActive;
    if (_barActive) ToggleInGameBar();
    _handleX = barHandle->anchoredPosition.x;
    const float screenWidth = InGamePanel->Parent()->Size().x;
    // Counts from the middle of the parent, for a handle anchored and pivoted at its centre. With
    // a width of 1080 and a handle of 100 this gives 24 - 490 = -466, which puts the handle's left
    // edge at -516, 24 from the side at -540.
    barHandle->anchoredPosition.x = kCornerMargin + (barHandle->Size().x - screenWidth) / 2;
}

void AdminController::TakeBackRoom() {
    barHandle->anchoredPosition.x = _handleX;
    // The admin may have opened the bar by hand during the level end; toggling it then would close
    // it. The exchange also forgets the fold, so it is undone once at most.
    if (std::exchange(_foldedForLevelEnd, false) && !_barActive) ToggleInGameBar();
}

void AdminController::AddInfoPanelInfo(const std::string& text) {
    InGameBar->RequireComponent<Plix::InGameBar>()->AddInfo(text);
}

void AdminController::AddHint() {
    Widgets::Button<ButtonHint>(CanvasName::Hint, ButtonName::Hint)
        .AddHint(1, GameCurrencyChangeReason::adminPanel, false);
}

void AdminController::SetDate(DateTime date) {
    Timer::OverrideTime(date);
    RefreshMainMenu(false);
}

void AdminController::SetNextDay(bool isNextDay) {
    Timer::OverrideTimeWithDay(isNextDay);
    RefreshMainMenu(false);
    Actions::OnLevelOverriden();
}

void AdminController::Cancel() {
    Timer::CancelOverrideTime();
    UserData::TurnOffAds.Set(false);
    RefreshMainMenu(false);
    overrideInternetLevel = 0;
}

void AdminController::RefreshMainMenu(bool resetRegular) {
    if (resetRegular) UserData::RegularResetSavedLevel();
    UIManager::Instance()->RefreshTheGame();
}

void AdminController::WhenSettled(Action operation) {
    StartSequence([operation]() -> Sequence {
        // The wait ends in either case and its outcome is not looked at, so after the timeout the
        // operation runs even though the status may still be Transition.
        co_await WaitUntilOrTimeout([] { return GameManager::Instance()->GetGameStatus() != GameStatus::Transition; },
                                    kSettleTimeout);
        operation();
    });
}

}  // namespace Plix
