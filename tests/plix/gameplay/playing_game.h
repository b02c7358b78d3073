#pragma once

#include "app/gestures.h"
#include "engine/render/camera.h"
#include "engine/ui/label.h"
#include "plix/gameplay/bar/item_holder.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/gameplay/game_manager.h"
#include "plix/gameplay/gameplay_manager.h"
#include "plix/gameplay/touch/zoom_handler.h"
#include "support/running_game.h"

namespace Plix {

/// The whole game, with a player's moves on a level.
class PlayingGame : public Testing::RunningGame {
protected:
    /// Past the tutorial and the welcome gift; the next win opens no chest.
    static constexpr int kOrdinaryLevel = 3;

    PlayingGame() { Testing::SaveReturningPlayer(kOrdinaryLevel); }

    /// Boots to the main menu and starts the current level.
    void Play(const SettingValues& settings = {});
    static void StartLevel();
    static void LeaveLevel();

    static GameplayManager& Gameplay() { return *GameplayManager::Instance(); }
    static ZoomHandler& Zoom() { return *Gameplay().GetZoomHandler(); }
    static int Targets() { return static_cast<int>(Gameplay().allItems.size()); }
    static std::string TextOf(std::string_view name);

    static void Act(Sequence gesture);
    static void TapWorld(Vec2 point);
    /// A point of the picture that is on that target.
    static Vec2 PointOn(int index);
    /// A point of the picture with no target near it.
    static Vec2 EmptyPoint();
    static void Find(int index) { TapWorld(PointOn(index)); }
    /// Also lets the time of a double tap pass.
    static void Miss();
    /// Finds all that is left, and waits for the level-end screen.
    static void Win();
};

}  // namespace Plix
