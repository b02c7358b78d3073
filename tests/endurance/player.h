#pragma once

#include "engine/core/random.h"
#include "engine/time/sequence.h"
#include "support/running_game.h"

namespace Testing {

/// The short count, or the long one under `./check --long`.
int Rounds(int shortRun, int longRun);

/// The game, and someone who wants to get on with it from wherever it stands, with nothing but a finger and the back
/// key.
class Player : public RunningGame {
protected:
    /// Plays until the condition holds, and says whether it did in time.
    bool PlayUntil(const std::function<bool()>& condition, double seconds);
    bool FindOneItem();
    bool WinOneLevel();
    /// Says whether there was one within reach.
    static bool TapATarget();

    static void Act(Engine::Sequence gesture);
    /// Where each control that a finger can reach now is, by its name.
    static std::vector<std::pair<std::string, Engine::Vec2>> ReachableControls();
    static int LevelsWon();

    Engine::Random dice{1};

private:
    void TapAControl();
};

}  // namespace Testing
