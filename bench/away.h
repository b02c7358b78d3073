#pragma once

#include <filesystem>
#include <string>
#include <vector>

/// The game's command line for a headless run of the script in the folder, which also holds the data.
std::vector<std::string> GameCommand(const std::filesystem::path& folder, const std::vector<std::string>& options);

/// The processor time that the game takes in a second, in play and while the player has left it, from one run.
struct ProcessorTime {
    double inPlay = 0;
    double away = 0;

    double AwayPercent() const { return 100 * away / inPlay; }
};

/// Plays a level on the real clock from a fresh install past the tutorial, with the game sent away in the middle of
/// play and brought back. `toLevel` is the script that opens a level from the start. Throws when a run fails.
ProcessorTime MeasureProcessorTimeAway(const std::string& toLevel);
