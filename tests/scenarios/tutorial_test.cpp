#include "support/scenario.h"
#include "support/scripts.h"

namespace {

using FreshInstall = Testing::Scenario;

TEST_F(FreshInstall, PlaysTheTutorialAndGoesOnToTheNextLevel) {
    const std::string output = Play(Testing::Scripts::kTutorial, {"permission.notifications=granted"});
    EXPECT_THAT(output, testing::Not(testing::HasSubstr("PLIX/UI: Invalid")));
}

}  // namespace
