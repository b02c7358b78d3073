#pragma once

#include <optional>

#include "brenic/core/json/json_object.h"
#include "plix/gameplay/game_status.h"
#include "plix/services/hub_event.h"

namespace Plix {

/// Owns the game's status and its play mode. Everyone reads them; SetGameStatus is the only way to change the status.
class GameManager : public HubListener, public SingleInstance<GameManager> {
public:
    GameStatus gameStatus = GameStatus::Transition;
    GameMode gameMode = GameMode::Regular;

    void Init() { SetGameStatus(GameStatus::Preload); }

    GameStatus GetGameStatus() const { return gameStatus; }
    GameMode GetGameMode() const { return gameMode; }
    /// Announces Transition, runs the entry step of `status`, and announces `status` when that is done, which for
    /// those that open a menu is some frames later. Asking for the current status does nothing.
    void SetGameStatus(GameStatus status);
    void SetGameMode(GameMode mode, bool isForced);

    /// Whether the last win is the one that earned the welcome gift.
    bool WonWelcomeGift() const;

    /// Whether a level is on the screen and accepts input.
    static bool IsPlaying() { return Instance()->gameStatus == GameStatus::Gameplay; }
    static bool IsRegularMode() { return Instance()->gameMode == GameMode::Regular; }

protected:
    void OnCreate() override { SetInstance(this); }
    void OnEnable() override;
    void OnDisable() override;

private:
    void ManageRegularGameStatus(GameStatus status);
    void Announce(GameStatus status);
    void LogGameStatus(GameStatus status);
    /// In the menu, or at the end of a won level.
    bool IsBetweenLevels() const;
    /// The player's progress came from the cloud while the game ran.
    void OnCloudTakenOver(const std::optional<Kleb::Brenic::JsonMap>& changed);

    void MainMenu();
    void RegularGameplayStart();
    void RegularLevelFail();
    void RegularLevelSuccess();
    void CountWin();
    void OpenLevelEnd();
    Sequence PrepareLevelEnd();

    bool _lastWinWasRegular = false;
};

}  // namespace Plix
