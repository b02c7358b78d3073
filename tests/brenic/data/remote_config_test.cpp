/*
 * Checks how remote values are cached as text, looked up, converted and announced, and how
 * conditional values are resolved. Most tests launch a simulated app with a map of settings, where
 * a "remote." entry is a served value and a "fault." entry makes a provider call misbehave, and
 * then read the static manager. Launching again stands for the next run of the app. Settings and
 * stored data carry over to it, so the order of the launches matters.
 */
#include "brenic/admin/panels/remote_config_panel.h"
#include "brenic/core/config/brenic_data.h"
#include "brenic/data/remote_config/base_remote_config_manager.h"
#include "brenic/data/remote_config/base_test_config.h"
#include "brenic/data/remote_config/rc.h"
#include "brenic/tools/geo_location.h"
#include "engine/runtime/application.h"
#include "engine/runtime/device.h"
#include "engine/storage/files.h"
#include "engine/storage/prefs.h"
#include "engine/time/time.h"
#include "support/running_framework.h"

namespace Kleb::Brenic::GameData {
namespace {

using namespace Internal;
using testing::ElementsAre;
using Manager = RemoteConfigManager;
using RemoteValues = Testing::RunningFramework;

int Lives() { return RC::PLIX_healthV2.GetIntValue(); }
void WipeFiles() { Files::DeleteFolder(Paths::Get().persistentData); }

TEST(ValueTables, HoldValuesOfSeveralLinesButNoSeparator) {
    const ValueTable table = {{"a", "1"}, {"b", "two\nlines"}, {"c", ""}, {"d", "3"}};
    EXPECT_EQ(DeserializeValues(SerializeValues(table)), table);
    // A value that holds the separator or a key that holds a line break could not be read back, so
    // those entries are dropped and only d is written.
    EXPECT_EQ(SerializeValues({{"a", "1\u222B2"}, {"b\nc", "3"}, {"d", "4"}}), "d\u222B4");
    // A separator that only the key's end and the value's start make together is one too.
    EXPECT_EQ(SerializeValues({{"a\xE2\x88", "\xAB"}, {"b\xE2", "\x88\xAB"}, {"d", "4"}}), "d\u222B4");
    EXPECT_EQ(DeserializeValues("abc"), (ValueTable{{"abc", "abc"}}));
    // Two separators side by side pass over the empty piece; the text around it is trimmed, the last value is whole.
    EXPECT_EQ(DeserializeValues(" a\u222B\u222B1\nb\u222B \n"), (ValueTable{{"a", "1"}, {"b", ""}}));
    // Text between two separators is a value followed by the next key, split at its last line
    // break: "1\nb" gives the value 1 and the key b. The last piece has no key after it, so "x\ny"
    // stays whole.
    EXPECT_EQ(DeserializeValues("a\u222B1\nb\u222Bx\ny"), (ValueTable{{"a", "1"}, {"b", "x\ny"}}));
    // The middle piece "1" has no line break and so no next key, which is an error; so is the
    // repeated key below.
    EXPECT_THROW(DeserializeValues("a\u222B1\u222B2"), std::invalid_argument);
    EXPECT_THROW(DeserializeValues("a\u222B1\na\u222B2"), std::invalid_argument);
}

TEST_F(RemoteValues, EveryKeyOfTheCatalogueIsShippedAndServedAlike) {
    Launch();
    // The fetch has to be through first. Before it the values could come from the defaults alone,
    // and the loop would prove nothing about what is served.
    ASSERT_EQ(Manager::FetchStatus(), true);
    for (const RCInternal& key : RC::All()) {
        EXPECT_EQ(key.GetStringValue(), BaseRemoteConfigManager::Instance().GetDefaultValue(key)) << key.ToText();
    }
    EXPECT_TRUE(Journal("crash_reports", "log").empty());
}

TEST_F(RemoteValues, ComeFromOverrideThenFetchThenCacheThenDefault) {
    // The value of odd holds the cache's separator and cannot be stored. It must not cost the
    // other entries, and the offline launches below still read 5.
    Launch({{"remote.PLIX_healthV2", "5"}, {"remote.odd", "a\u222Bb"}});
    EXPECT_EQ(Lives(), 5);
    // After a successful fetch a key the server did not send reads as empty text. Offline, further
    // down, the same call returns the caller's own default.
    EXPECT_EQ(Manager::GetStringValue("unsent", "mine"), "");
    Admin::RemoteConfigPanel::ModifiedParametersDict()["PLIX_healthV2"] = "9";
    EXPECT_EQ(Lives(), 9);

    // Not even an SDK that has lost its own copy costs the cache.
    WipeFiles();
    // The second offline run shows that the failed fetch of the first did not overwrite the cache.
    for (int run = 0; run < 2; ++run) {
        Launch({{"network", "off"}});
        EXPECT_EQ(Manager::FetchStatus(), false);
        EXPECT_EQ(Lives(), 5);
    }
    EXPECT_EQ(Manager::GetStringValue("unsent", "mine"), "mine");

    // The cache sits in the preferences, not in the wiped folder. With it gone and the network
    // still off, only the shipped default of 3 is left.
    Prefs::DeleteAll();
    Launch();
    EXPECT_EQ(Lives(), 3);
}

TEST_F(RemoteValues, UnreadableTextGivesTheCallersDefault) {
    Launch({{"remote.on", " ON "}, {"remote.yes", "yes"}, {"remote.number", "1,200.5"}, {"remote.cut", "[1"}});
    EXPECT_TRUE(Manager::GetBoolValue("on", false));
    // Text that is not accepted as true reads as false, even where the caller's default is true.
    EXPECT_FALSE(Manager::GetBoolValue("yes", true));
    EXPECT_EQ(Manager::GetIntValue("number", 7), 7);
    EXPECT_EQ(Manager::GetFloatValue("number", 7), 1200.5f);
    EXPECT_THAT(Manager::GetJsonArray<int>("cut", {7}), ElementsAre(7));
    EXPECT_THAT(Manager::GetJsonArray<int>("yes", {7}), ElementsAre(7));
    EXPECT_THAT(Journal("crash_reports", "log"),
                ElementsAre(nlohmann::json{{"message", "<GetJsonArray> Deserialized value is null: yes: yes"}}));
}

TEST_F(RemoteValues, ListenersAreServedByTheResultOrTheTimeOut) {
    std::string heard;
    const auto listen = [&] {
        Manager::AddFetchListener([&] { heard += 'p'; });
        Manager::AddFetchListener([&](bool succeeded) { heard += succeeded ? 'T' : 'F'; });
    };
    Launch({{"server.remote_config.latency", "2"}});
    listen();
    RunSeconds(3);
    listen();
    // The result serves the first pair as p and T. When the second pair signs up afterwards, the
    // listener that takes the outcome is answered at once with T and the plain one hears nothing.
    EXPECT_EQ(std::exchange(heard, ""), "pTT");

    Launch({{"fault.remote_config.fetchAndActivate", "hang"}});
    listen();
    Clock::Skip(61);
    RunFrames(2);
    EXPECT_EQ(heard, "F");
    // Running out of time answers the listener with F but settles nothing, so the status stays
    // empty.
    EXPECT_EQ(Manager::FetchStatus(), std::nullopt);

    // A listener that signs up again when the time is out still hears of the late result.
    Launch({{"fault.remote_config.fetchAndActivate", "none"}, {"server.remote_config.latency", "2"}});
    Manager::AddFetchListener([&](bool) { listen(); });
    // This call plays the time out. The pair that signs up during it has to wait for the real
    // result, which adds p and T to the F left from the block above.
    BaseRemoteConfigManager::Instance().InvokeCallbacks();
    RunSeconds(3);
    EXPECT_EQ(heard, "FpT");
}

TEST_F(RemoteValues, APauseRefetchesByTheWholeHoursElapsedInAnyZone) {
    Launch({{"time_zone", "Asia/Tokyo"}, {"remote.BRX_rc_fetch_interval", "1"}});
    int refetches = 0;
    Manager::AddPeriodicFetchListener([&] { ++refetches; });
    // Absences add up until a refetch. With an interval of 1, 1.9 hours count as one whole hour,
    // which is not enough; 0.2 more makes two. In 24.5 hours the days must count too, as the hour
    // part alone would be 0.
    for (const auto& [hours, expected] : {std::pair{1.9, 0}, {0.2, 1}, {24.5, 2}}) {
        Clock::Skip(hours * 3600);
        Background(0);
        RunSeconds(1);
        Clock::Skip(60);
        RunFrames(2);
        EXPECT_EQ(refetches, expected) << hours;
    }
    EXPECT_EQ(Requests("remote_config").size(), 3u);
}

TEST_F(RemoteValues, WithoutAWorkingProviderTheDefaultsHold) {
    Launch({{"remote.PLIX_healthV2", "5"}, {"fault.analytics.checkDependencies", "fail"}});
    EXPECT_EQ(std::pair(Lives(), Manager::FetchStatus()), std::pair(3, std::optional<bool>()));
    Launch({{"fault.analytics.checkDependencies", "none"}, {"sdk.remote_config", "off"}});
    EXPECT_EQ(std::pair(Lives(), Manager::FetchStatus()), std::pair(3, std::optional(false)));
}

TEST_F(RemoteValues, ConditionsGoByApplicationVersionAndCountry) {
    Launch({{"version", "2.1.0"}, {"network", "off"}});
    const auto isMet = [](const std::string& clause) {
        return Condition("c", "app.id == '" + BrenicData::GetFirebaseAppId() + "' && " + clause).IsConditionMet();
    };
    // Version parts compare as numbers, so 2.1.0 is below 2.10.0. Here a version with two parts or
    // with a part that is no number meets no condition, and a fourth part is passed over.
    const std::pair<const char*, bool> cases[] = {
        {"app.version.>=('2.1.0')", true},
        {"app.version.>('2.1.0')", false},
        {"app.version.>('2.0.9')", true},
        {"app.version.<('2.10.0')", true},
        {"app.version.>=('2.1')", false},
        {"app.version.<=('2.x.0')", false},
        {"app.version.exactlyMatches('2.1.0.7')", true},
        {"device.country in ['GB', 'US']", true},
        {"device.country in ['DE']", false},
    };
    for (const auto& [clause, expected] : cases) EXPECT_EQ(isMet(clause), expected) << clause;
    EXPECT_FALSE(Condition("c", "app.version.>('1.0.0')").IsConditionMet());

    // A stored location takes the place of the device's own country, so US no longer matches.
    Tools::GeoLocation::AddGeoLocation("DE", "");
    Tools::GeoLocation::SetLastRefreshTime();
    EXPECT_TRUE(isMet("device.country in ['DE']"));
    EXPECT_FALSE(isMet("device.country in ['US']"));

    const auto& provider = BaseRemoteConfigManager::Instance();
    EXPECT_EQ(provider.GetConditionalValue("[1"), "[1");
    EXPECT_EQ(provider.GetConditionalValue(R"({"defaultValue":{"value":15}})"), "15");
    EXPECT_EQ(
        provider.GetConditionalValue(
            R"({"defaultValue":{"value":15},"conditionalValues":{"Unknown":{"value":20},"Android":{"value":30}}})"),
        "30");
    EXPECT_TRUE(BaseTestConfig::VersionComparisonFunctions().at("<")({1, 2}, {1, 2, 0}));
}

}  // namespace
}  // namespace Kleb::Brenic::GameData
