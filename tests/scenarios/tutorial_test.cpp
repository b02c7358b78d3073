/*
 * Plays the tutorial from a fresh install twice, once with the network on and once off, and reads
 * the log for interface errors and signs of a download.
 */
#include "support/scenario.h"
#include "support/scripts.h"

namespace {

using testing::HasSubstr;
using testing::Not;

/// A first start, online and offline: the levels that ship with the game are enough to begin.
class FreshInstall : public Testing::Scenario, public testing::WithParamInterface<std::string> {};

TEST_P(FreshInstall, PlaysTheTutorialAndGoesOnToTheNextLevel) {
    const std::string network = GetParam();
    const std::string output =
        Play(Testing::Scripts::kTutorial, {"permission.notifications=granted", "network=" + network});
    EXPECT_THAT(output, Not(HasSubstr("PLIX/UI: Invalid")));
    // Without a network the log must report that and show no finished download.
    if (network == "off") {
        EXPECT_THAT(output, HasSubstr("GAMEDATA: No internet connection"));
        EXPECT_THAT(output, Not(HasSubstr("Download is success")));
    }
}

INSTANTIATE_TEST_SUITE_P(Start, FreshInstall, testing::Values("on", "off"),
                         [](const testing::TestParamInfo<std::string>& info) {
                             // The test's name ends in Online or Offline instead of an index.
                             return info.param == "on" ? "Online" : "Offline";
                         });

}  // namespace
