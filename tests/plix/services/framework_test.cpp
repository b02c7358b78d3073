// What the game owes to the framework, seen through the whole game.

#include <gmock/gmock.h>

#include "engine/runtime/application.h"
#include "engine/storage/files.h"
#include "engine/storage/prefs.h"
#include "plix/gameplay/playing_game.h"
#include "plix/services/sdk/sdk_manager.h"

namespace Plix {
namespace {

using OnTheFramework = PlayingGame;

TEST_F(OnTheFramework, TheServersLivesHoldOfflineUntilTheInstallationIsWiped) {
    Play({{"remote.PLIX_healthV2", "5"}});
    EXPECT_EQ(TextOf("Health/Lives"), "5");
    Play({{"network", "off"}});
    EXPECT_EQ(TextOf("Health/Lives"), "5");

    Restart();
    Prefs::DeleteAll();
    Files::DeleteFolder(Paths::Get().persistentData);
    Testing::SaveReturningPlayer(kOrdinaryLevel);
    Play();
    EXPECT_EQ(TextOf("Health/Lives"), "3");
}

TEST_F(OnTheFramework, AProviderThatCannotStartLeavesAGameOnItsDefaults) {
    Play({{"remote.PLIX_healthV2", "5"}, {"fault.analytics.checkDependencies", "fail"}});
    EXPECT_EQ(TextOf("Health/Lives"), "3");
    Win();
    EXPECT_EQ(UserData::RegularLevel(), kOrdinaryLevel + 1);
    EXPECT_TRUE(Journal("analytics", "logEvent").empty());
    EXPECT_TRUE(Requests("remote_config").empty());
}

TEST_F(OnTheFramework, NoUserPropertyIsDroppedAsUnlisted) {
    Play();
    Win();
    Background(3600);
    Boot();
    RunSeconds(1);
    ASSERT_FALSE(Journal("analytics", "setUserProperty").empty());
    for (const auto& property : Journal("analytics", "setUserProperty")) {
        EXPECT_FALSE(property["value"].is_null()) << property;
    }
}

TEST_F(OnTheFramework, AGermanPhoneStartsInGerman) {
    Boot({{"language", "de"}});
    Press("OpenSettings");
    RunSeconds(1);
    EXPECT_EQ(TextOf("Header/Title"), SDKManager::Localization::GetText("Settings", Language::German));
}

}  // namespace
}  // namespace Plix
