#pragma once

#include "plix/gameplay/game_status.h"
#include "support/running_phone.h"

namespace Testing {

/// A fixture for the whole game in this process. Nothing of it runs until Boot, so preferences can be set first.
/// Any exception that the engine catches and logs fails the test.
class RunningGame : public RunningPhone {
protected:
    /// Ends the game here, so that what it logs while it quits is still checked.
    ~RunningGame() override { RestartEngine(); }

    /// Ends the application, starts it with these settings on top of the earlier ones, and waits until the main menu
    /// or the tutorial level is up.
    void Boot(const SettingValues& settings = {});
    /// Runs frames until the game has that status, and throws when that takes too long.
    static void AwaitStatus(Plix::GameStatus status);
    /// Waits until the button can be clicked, and taps it.
    static void Press(std::string_view name);

    /// Logged exceptions that contain this do not fail the test.
    std::optional<std::string> expectedException;
};

/// Makes the preferences those of a returning player who has won that many levels, has seen every one-time pointer,
/// and gets no ads. For use before the game starts.
void SaveReturningPlayer(int levelsWon);

}  // namespace Testing
