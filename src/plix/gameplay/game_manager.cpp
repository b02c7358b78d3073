/*
 * Moves the game between the menu, play and the end of a level. SetGameStatus announces Transition
 * and hands over to the entry step of the wanted status, which announces that status itself,
 * either at once or from a callback given to the UI manager. Announce stores the status, tells the
 * listeners and decides whether progress from the cloud may come in. A win takes the longest way:
 * it is counted first, the reveal then plays while the next screens lay out their texts, and the
 * end of the reveal opens the level end.
 */
#include "plix/gameplay/game_manager.h"

#include "engine/core/format.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/gameplay/effects/gameplay_effect_controller.h"
#include "plix/gameplay/gameplay_manager.h"
#include "plix/level/list/level_list_mechanism.h"
#include "plix/services/actions.h"
#include "plix/services/game_data.h"
#include "plix/services/log/logger.h"
#include "plix/services/media/audio_handler.h"
#include "plix/services/media/haptic_handler.h"
#include "plix/services/sdk/ad_controller.h"
#include "plix/services/sdk/analytics_controller.h"
#include "plix/services/sdk/sdk_manager.h"
#include "plix/ui/level_end/canvas_regular_level_end.h"
#include "plix/ui/popups/info_popups.h"
#include "plix/ui/ui_manager.h"

namespace Plix {
namespace {

constexpr float kLevelEndSoundDelay = 0.3f;

ListMode CurrentListMode() { return LevelListMechanism::Instance()->GetListMode(0); }

}  // namespace

void GameManager::OnEnable() {
    Listen(Actions::OnGameStatusChanged, {this, &GameManager::LogGameStatus});
    SDKManager::CloudSave::AddPersistentListener({this, &GameManager::OnCloudTakenOver});
}

// Takeover is barred before the listener goes, so that no progress is let in that this object
// would not hear of.
void GameManager::OnDisable() {
    HubListener::OnDisable();
    SDKManager::CloudSave::AllowTakeover(false);
    SDKManager::CloudSave::RemovePersistentListener({this, &GameManager::OnCloudTakenOver});
}

// Transition does not count, so takeover is shut as soon as SetGameStatus begins to leave the menu
// or the level end.
bool GameManager::IsBetweenLevels() const {
    return gameStatus == GameStatus::MainMenu || gameStatus == GameStatus::LevelSuccess;
}

void GameManager::OnCloudTakenOver(const std::optional<Kleb::Brenic::JsonMap>& changed) {
    // At a start the game has not loaded yet, and reads what was merged.
    if (!changed || changed->empty() || !IsBetweenLevels()) return;
    // Only a changed level number needs the lists and the saved level put right. Other changes,
    // such as balances, go straight to the refresh below.
    if (changed->contains(UserData::Keys::RegularLevel) || changed->contains(UserData::Keys::ExplorerLevel)) {
        // As at a start, a level beyond the list released on this phone goes on in the explorer list.
        LevelListMechanism& lists = *LevelListMechanism::Instance();
        // Setting the list to itself leaves its content alone; the call is made for what the
        // setter works out from the new level number. A list that is not ready is left for later.
        if (lists.isRegularLevelListReady) lists.SetRegularLevelList(lists.RegularLevelList());
        // The level that this phone had prepared is not the player's any more.
        UserData::RegularResetSavedLevel();
        Actions::OnLevelOverriden();
    }
    // The menu shows the level and the balances afresh, once the status that let this in has been announced.
    StartSequence([]() -> Sequence {
        co_await NextFrame();
        UIManager::Instance()->RefreshTheGame();
    });
}

void GameManager::LogGameStatus(GameStatus status) {
    Logger::Log(LogTopic::GAMESTATUS, Format("Game status changed: {}", status));
}

// With `isForced` the listeners are told even if the mode stays the same.
void GameManager::SetGameMode(GameMode mode, bool isForced) {
    if (mode == gameMode && !isForced) return;
    gameMode = mode;
    Actions::OnGameModeChanged();
}

// Listeners hear Transition before each new status. At Init the status already is Transition, and
// it is announced again before Preload.
void GameManager::SetGameStatus(GameStatus status) {
    if (status == gameStatus) return;
    Announce(GameStatus::Transition);
    if (gameMode == GameMode::Regular) ManageRegularGameStatus(status);
}

// The status is stored before the listeners run, so that those who read it from here see the new
// one.
void GameManager::Announce(GameStatus status) {
    gameStatus = status;
    Actions::OnGameStatusChanged(status);
    // Between levels the game can take over what another phone of the player did.
    SDKManager::CloudSave::AllowTakeover(IsBetweenLevels());
}

// Each branch but Transition has to lead to an Announce, at once or later; otherwise the game
// would stay in Transition, with its input blocked.
void GameManager::ManageRegularGameStatus(GameStatus status) {
    switch (status) {
        case GameStatus::Transition:
            return;
        case GameStatus::Preload:
            return Announce(status);
        case GameStatus::MainMenu:
            return MainMenu();
        case GameStatus::Gameplay:
            // Gameplay is entered in two ways. From another menu the level is built and started;
            // with the gameplay menu already open, as after a pause, the level only resumes.
            if (UIManager::Instance()->activeMenu != MenuName::RegularGameplay) return RegularGameplayStart();
            Actions::OnLevelResume();
            return Announce(status);
        case GameStatus::LevelPaused:
            Actions::OnLevelPause();
            return Announce(status);
        case GameStatus::LevelFail:
            return RegularLevelFail();
        case GameStatus::LevelSuccess:
            return RegularLevelSuccess();
    }
}

void GameManager::MainMenu() {
    AudioHandler::Instance()->PlayMusic(MusicName::MainMenuMusic);
    UIManager::Instance()->OpenMenu(MenuName::Main, {}, {}, {this, [this] { Announce(GameStatus::MainMenu); }});
}

// InitializeLevel has to come before StartLevel, which looks at the items and the saved progress
// that it set up. The status turns to Gameplay only in the second callback, after control is
// enabled.
void GameManager::RegularGameplayStart() {
    AudioHandler::Instance()->PlayMusic(MusicName::GameplayMusic);
    const auto initialize = [] { GameplayManager::Instance()->InitializeLevel(); };
    const auto start = [this] {
        GameplayManager::Instance()->StartLevel();
        Announce(GameStatus::Gameplay);
        Actions::OnLevelStart();
        SDKManager::FirebaseSDK::Analytics::SetUserProperty(UserPropertyName::listMode, ToText(CurrentListMode()));
        AnalyticsController::LogEvent_Level(EventName::LevelStart, false);
    };
    UIManager::Instance()->OpenMenu(MenuName::RegularGameplay, {}, initialize, {this, start});
}

// Unlike the steps that open a menu, this one announces its status at once and does not wait for
// the popup.
void GameManager::RegularLevelFail() {
    Actions::OnLevelFail();
    AnalyticsController::LogEvent_Level(EventName::LevelEnd, false);
    AudioHandler::Instance()->SetActiveMusicVolume(0, false);
    AudioHandler::Instance()->PlaySound(SoundName::Fail);
    HapticHandler::Instance()->Vibrate(HapticReason::Failure);
    UIManager::Instance()->OpenPopup(PopupName::Fail);
    Announce(GameStatus::LevelFail);
}

// The order matters: the events and the saved progress still belong to the won level, so they are
// dealt with before CountWin moves the player on.
void GameManager::RegularLevelSuccess() {
    Actions::OnLevelSuccess();
    AnalyticsController::LogEvent_Level(EventName::LevelEnd, true);
    AnalyticsController::LogEvent_UserInfo();

    GameplayManager& gameplay = *GameplayManager::Instance();
    // Copied before the reset on the next line, so that the progress of the won level can still be
    // read.
    gameplay.lastSavedLevel = UserData::RegularSavedLevel();
    UserData::RegularResetSavedLevel();
    // From the next line on, the active level is the next one.
    gameplay.lastCompletedLevel = gameplay.GetActiveLevelObject();
    CountWin();
    Actions::CreateNotifications(NotificationType::RegularNextLevel);
    StartSequence(GameplayEffectController::Instance()->SuccessEffect({this, &GameManager::OpenLevelEnd}));
    StartSequence(PrepareLevelEnd());
}

// The level end opens with all its texts at once, and the welcome gift's panel and popup a moment later: they are laid
// out while the won level is being shown, so that no frame pays for a whole screen of them.
Sequence GameManager::PrepareLevelEnd() {
    const UIManager& ui = *UIManager::Instance();
    CanvasRegularLevelEnd::OnScreen().ShowTexts();
    co_await ui.canvases.at(CanvasName::RegularLevelEnd)->PrepareTexts();
    // CountWin has run by now, so the answer already takes in this win.
    if (!WonWelcomeGift()) co_return;
    co_await ui.canvases.at(CanvasName::Rewards)->PrepareTexts();
    UIManager::PopupAs<PopupWelcomeGift>(PopupName::WelcomeGift).ShowTexts();
    co_await ui.popups.at(PopupName::WelcomeGift)->PrepareTexts();
}

// The list mode is read before the counter goes up, because the win itself can change it. If the
// regular list held 200 levels, winning the last would count as regular, switch the mode to
// Explorer and set `isChanged`; the win after that would add to ExplorerLevel.
void GameManager::CountWin() {
    _lastWinWasRegular = CurrentListMode() != ListMode::Explorer;
    if (_lastWinWasRegular) {
        UserData::RegularLevel.Add(1);
        if (CurrentListMode() == ListMode::Explorer) LevelListMechanism::Instance()->isChanged = true;
    } else {
        UserData::ExplorerLevel.Add(1);
    }
    // Takes the noted flag, since the current mode may already be that of the next level.
    UserData::AddOwe(_lastWinWasRegular);
}

// Compares the counter after the win: with a gift level of 5, the win that takes it from 4 to 5
// earns the gift. Later explorer wins leave the counter at 5, so the flag keeps them from earning
// it again.
bool GameManager::WonWelcomeGift() const {
    return _lastWinWasRegular && UserData::RegularLevel() == GameData::Values().PLIX_welcome_gift_level;
}

void GameManager::OpenLevelEnd() {
    AudioHandler::Instance()->SetActiveMusicVolume(0, false);
    // Read before ShowInter, so that the count does not include an ad shown by that call.
    AdController::Instance()->interCountOnLevelEnd =
        SDKManager::Advertisement::Interstitial::GetInterstitialShowCount();
    AdController::Instance()->ShowInter(ButtonName::None, AdReason::RegularLevelSuccess);
    AudioHandler::Instance()->PlaySound(SoundName::RegularLevelEnd, kLevelEndSoundDelay);
    // LevelSuccess is announced from the menu's callback, and only then does cloud takeover open
    // again.
    UIManager::Instance()->OpenMenu(MenuName::RegularLevelEnd, {}, {},
                                    {this, [this] { Announce(GameStatus::LevelSuccess); }});
}

}  // namespace Plix
