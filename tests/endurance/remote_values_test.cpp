#include "app/installation.h"
#include "brenic/data/remote_config/value_table.h"
#include "engine/assets/resources.h"
#include "engine/core/format.h"
#include "engine/storage/prefs.h"
#include "player.h"
#include "plix/gameplay/data/user_data.h"

namespace Testing {
namespace {

using namespace Engine;
namespace Remote = Kleb::Brenic::GameData::Internal;

/// Every key that ships with a default, so that a key that the game starts to read is served badly too.
std::vector<std::string> ShippedKeys() {
    std::vector<std::string> keys;
    for (const auto& [key, value] : Remote::DeserializeValues(Resources::LoadText("BrenicRemoteDefaults.txt"))) {
        keys.push_back(key);
    }
    return keys;
}

/// The parameter is what the server sends in place of a proper value.
class BadRemoteValue : public Player, public testing::WithParamInterface<const char*> {
protected:
    /// Plays on a fresh installation of a player who has come far enough for missions and advertisements.
    void ExpectPlayable(const std::vector<std::string>& keys) {
        SCOPED_TRACE(Join(keys, " "));
        RestartEngine();
        consoleLines.clear();
        Prefs::DeleteAll();
        App::DeclareSettings();
        SaveReturningPlayer(11);
        Plix::UserData::TurnOffAds.Set(false);
        SettingValues settings{{"server.latency", "0"}};
        for (const std::string& key : keys) settings["remote." + key] = GetParam();
        Boot(settings);
        // The second start reads the value from the cache, before any fetch.
        RunSeconds(1);
        Boot();
        EXPECT_TRUE(WinOneLevel());
    }
};

TEST_P(BadRemoteValue, LeavesALevelThatCanBeWon) {
    const std::vector<std::string> keys = ShippedKeys();
    ExpectPlayable(keys);
    for (int i = 0; i < Rounds(0, static_cast<int>(keys.size())) && !HasFailure(); ++i) ExpectPlayable({keys[i]});
}

INSTANTIATE_TEST_SUITE_P(Served, BadRemoteValue,
                         testing::Values("", "}{%@\\\"", "[[],{},true]", "{}", "2147483647", "-2147483648", "1e38"));

}  // namespace
}  // namespace Testing
