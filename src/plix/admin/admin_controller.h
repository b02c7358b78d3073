#pragma once

#include <string>

#include "engine/time/date_time.h"
#include "plix/gameplay/game_status.h"
#include "plix/plix.h"
#include "plix/services/hub_event.h"

namespace Plix {

/// The admin's hold on the main scene: the in-game panel, the game clock and the menu. It also switches admin mode on
/// in a test build, whose version has more than one dot.
class AdminController : public HubListener, public SingleInstance<AdminController> {
public:
    /// Starts hidden, and contains the bar.
    Ref<SceneObject> InGamePanel;
    /// Carries the component of the same name.
    Ref<SceneObject> InGameBar;
    /// What the admin taps to scale the bar in or out.
    Ref<SceneObject> barHandle;
    /// Only shown, by the admin tab; 0 is off.
    int overrideInternetLevel = 0;

    void ToggleInGamePanel();
    bool IsInGamePanelActive() const { return InGamePanel->IsActiveInHierarchy(); }
    /// Scales the bar in or out. It stays active, so its tools keep working.
    void ToggleInGameBar();
    void AddInfoPanelInfo(const std::string& text);

    void AddHint();
    /// The game clock runs on from that local time, also after a restart, until Cancel.
    void SetDate(DateTime date);
    void SetNextDay(bool isNextDay);
    /// Back to real time, with ads.
    void Cancel();
    /// `resetRegular` also forgets the progress of the unfinished level.
    void RefreshMainMenu(bool resetRegular);
    /// Runs the operation now, or when the change of screen that is under way has ended. Whatever refreshes the menu
    /// goes through here: the reveal of a won level must not have its level taken away.
    void WhenSettled(Action operation);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;

private:
    void AnchorPanel();
    void OnGameStatusChanged(GameStatus status);
    void MakeRoomForLevelEnd();
    void TakeBackRoom();

    bool _barActive = true;
    /// Whether the bar and its handle have made way for the level end's headline, and whether the bar was shown.
    bool _isAtLevelEnd = false;
    bool _foldedForLevelEnd = false;
    float _handleX = 0;
};

}  // namespace Plix
