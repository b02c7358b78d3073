/*
 * Checks from the log that, after a single scripted tap on Penguin, play gets through four level
 * successes and that both Collect and Claim are pressed.
 */
#include "support/scenario.h"

namespace {

using Bot = Testing::Scenario;

TEST_F(Bot, PlaysFromAFreshInstallThroughTutorialGiftAndChest) {
    std::string script = "until log \"changed: Gameplay\" 30\ntap Penguin\n";
    for (int level = 0; level < 4; ++level) script += "until log \"changed: LevelSuccess\" 90\n";
    const std::string log = Play(script, {"version=1.0.1", "seed=1", "permission.notifications=granted"});

    for (const char* step : {"Button Clicked: Collect", "Button Clicked: Claim"}) {
        EXPECT_TRUE(log.find(step) != std::string::npos) << step;
    }
}

}  // namespace
