#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/storage/preference_file.h"

namespace Testing {

/// What the player has, as it is saved: what a grant or a spend changes.
struct Holdings {
    /// In hand or owed: owed hints are handed out on the main menu.
    int hints = 0;
    int autoHints = 0;
    /// The length of the period granted. Its end moves with the clock: every start here sets the clock to the same
    /// moment, which puts it back, and that takes the whole period back with it.
    int infiniteLivesSeconds = 0;
    /// Of today's mission.
    int claimedProgress = 0;
    int mistakes = 0;
    int usedHints = 0;
    /// Of the level in play.
    std::vector<std::string> finds;

    explicit Holdings(Engine::PreferenceFile::Values values);

    bool operator==(const Holdings&) const = default;
    /// The same as the earlier one, but for auto-hint charges that went with the finds that they made.
    bool SpentChargesOf(const Holdings& earlier) const;
    std::string Text() const;
};

/// Settings of a day whose mission is to complete levels, with tiers of 3, 5 and 7 levels that pay 9 auto-hints, 3
/// hints and 15 minutes of infinite lives.
std::map<std::string, std::string> MissionDay();
/// That day's mission, as it is saved.
std::string MissionOfTheDay(int totalProgress, int claimedProgress);

}  // namespace Testing
