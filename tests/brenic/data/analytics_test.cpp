/*
 * Events and user properties are followed from the calls that log them to the entries the
 * analytics, attribution and social services receive. Startup replays what was logged too early,
 * sampling rates hold events back by user group, and debug builds or absent SDKs turn sending into
 * log lines. Launch settings supply remote values and faults, and preferences written before a
 * launch play the part of saved data. Journal entries and events add up over the launches of a
 * test, so a count of one after several launches means that nothing was sent twice.
 */
#include "brenic/data/analytics/analytics.h"

#include "brenic/core/user_data.h"
#include "brenic/data/analytics/event_rate.h"
#include "brenic/data/analytics/firebase_analytics_manager.h"
#include "brenic/data/attribution/apps_flyer.h"
#include "brenic/data/social/facebook_sdk.h"
#include "brenic/data/trackers/user_classification.h"
#include "brenic/startup/initializer.h"
#include "engine/storage/prefs.h"
#include "support/running_framework.h"

namespace Kleb::Brenic::GameData {
namespace {

using nlohmann::json;
using testing::ElementsAre;
using testing::IsSupersetOf;
using Reporting = Testing::RunningFramework;

TEST_F(Reporting, ASlowStartReplaysPropertiesThenTheUserIdThenEventsInOrder) {
    Launch({{"analytics.start_delay", "4"}});
    // The parameters cover one type each. The empty optional is left out, true is sent as the text
    // "True", and 1 << 40 shows that values beyond 32 bits arrive whole.
    Analytics::LogEvent("first", {{"int", 1},
                                  {"long", std::int64_t{1} << 40},
                                  {"float", 0.5f},
                                  {"flag", true},
                                  {"none", std::optional<double>()}});
    Analytics::SetUserProperty("totalLevel", 3);
    Analytics::LogEvent("second");
    EXPECT_TRUE(Journal("analytics", "logEvent").empty());
    RunSeconds(4);

    std::vector<std::string> order;
    for (const json& args : Journal("analytics")) {
        // Startup writes entries of its own, so only the four of interest are kept. The user id is
        // told apart by its "id" field, as it has no name to go by.
        const std::string name = args.contains("id") ? "user id" : args.value("name", "");
        if (name == "user id" || name == "first" || name == "second" || name == "totalLevel") order.push_back(name);
    }
    // Properties and the user id go out before the waiting events, although "first" was logged
    // before the property was set.
    EXPECT_THAT(order, ElementsAre("totalLevel", "user id", "first", "second"));
    EXPECT_THAT(Events("first"), ElementsAre(json{{"int", 1}, {"long", 1ll << 40}, {"float", 0.5}, {"flag", "True"}}));
}

TEST_F(Reporting, SavedPropertiesNeitherOverwriteFreshOnesNorCountAsChanges) {
    Launch();
    Analytics::SetUserProperty("listMode", "Regular");
    Analytics::SetUserProperty("unlisted", "x");
    UserData::SetProgress(2);
    Launch({}, 3600);
    // The saved value is the same, so this must not count as a change. The next call does change
    // it and reports Regular as the old value, which proves that it was restored.
    Analytics::SetUserProperty("listMode", "Regular");
    Analytics::SetUserProperty("listMode", "Explorer");
    EXPECT_THAT(Events("UP_changed_listMode"),
                ElementsAre(json{{"value", "Regular"}}, json{{"value", "Explorer"}, {"old", "Regular"}}));
    const json saved = json::parse(Prefs::GetString("BRX.UserProperties"));
    EXPECT_EQ(saved["sessionCount"], "2");
    // This property was accepted during the first launch, but it is not one that gets saved.
    EXPECT_FALSE(saved.contains("unlisted"));

    EventParams passedOn;
    Analytics::AddEventSentListener("Banner_Impression", [&](const EventParams& params) { passedOn = params; });
    Analytics::LogBannerImpressionEvent(2.5f, 7);
    // The event that is sent carries user properties as well, while the listener receives only the
    // event's own parameters.
    EXPECT_EQ(Events("Banner_Impression").at(0)["UP_currentLevel"], "2");
    // A cpm is the price of a thousand impressions, so one impression earns 2.5 / 1000 = 0.0025.
    EXPECT_EQ(ToJson(passedOn),
              R"([{"key":"cpm","value":2.5},{"key":"revenue","value":0.0025},{"key":"latency","value":7}])");
}

TEST_F(Reporting, DamagedSavedDataDoesNotKeepTheServicesFromStarting) {
    // Written before the launch, so that startup itself has to read the cut-off JSON.
    Prefs::SetString("BRX.UserProperties", R"({"sessionCount":)");
    Prefs::SetString("BRX.UserClass.Days", "[0]");
    Launch();
    EXPECT_EQ(Events("load_time").size(), 1u);
    EXPECT_THAT(UserClassification::GetServiceLog(), testing::EndsWith("daily revenues: [0]"));
    EXPECT_TRUE(Journal("crash_reports", "logException").empty());
}

/// A manager of its own, kept until the application that it listens to has gone.
class StoredProperties : public Testing::RunningFramework {
protected:
    // Install puts another application in place of the one the manager listens to. Only after that
    // may the manager go, or the old application would be left with a listener that no longer
    // exists.
    void TearDown() override {
        Install();
        manager.reset();
    }

    std::unique_ptr<Data::FirebaseAnalyticsManager> manager;
};

TEST_F(StoredProperties, ManyAreRestoredAndThoseThatNoConfigurationKnowsClearedWithOneSave) {
    constexpr int kUnknown = 1'000;
    Launch();
    manager = std::make_unique<Data::FirebaseAnalyticsManager>();
    // The ordered type keeps the keys as they are added. The two known ones stand at either end of
    // the thousand unknown ones, so the result also shows that clearing keeps their order.
    nlohmann::ordered_json stored = nlohmann::ordered_json::object();
    stored["sessionCount"] = "5";
    for (int key = 0; key < kUnknown; ++key) stored["unknown_" + std::to_string(key)] = "x";
    stored["listMode"] = "Explorer";
    Prefs::SetString("BRX.UserProperties", stored.dump());

    // Each save changes the table, so a save for each property restored or cleared would count once for each; and
    // erasing the cleared ones one at a time would build the table's index again for each.
    using Table = Internal::BaseAnalyticsManager::PropertyTable;
    // Both counters are read after the test's own SetString, so the differences cover only the
    // manager's work.
    const std::uint64_t before = Prefs::Revision();
    const std::size_t buildsBefore = Table::IndexBuilds();
    manager->Init();
    manager->SubmitQueuedObjects();
    EXPECT_EQ(Prefs::Revision() - before, 1u);
    // The limit is far below the thousand keys, so building the index once per cleared key would
    // fail, while a few builds for the whole run are accepted.
    EXPECT_LE(Table::IndexBuilds() - buildsBefore, 10u);
    EXPECT_EQ(Prefs::GetString("BRX.UserProperties"), R"({"sessionCount":"5","listMode":"Explorer"})");
}

TEST_F(Reporting, SamplingFollowsTheGroupAtItsBoundary) {
    // An event passes when the group is below its rate: group 37 is let through by 38 and held
    // back by 37.
    Prefs::SetInt("BRX.Group", 37);
    Launch({{"remote.BRX_event_sample_rate", R"({"level_*":37,"level_start":38,"*_x":100,"default":0})"},
            {"remote.BRX_af_event_sample_rate", R"({"rare":37})"},
            {"remote.BRX_event_param_rate_test_config",
             R"({"level_start":{"id":[{"value":"1","rate":38},{"value":"*","rate":37}]}})"}});
    // The full name level_start wins over level_*, so 38 applies. level_x fits both patterns and
    // gets the 37 of level_*, a_x gets 100, and other falls to the default of 0.
    for (const auto& [name, count] :
         {std::pair{"level_start", 1u}, {"level_end", 0}, {"level_x", 0}, {"a_x", 1}, {"other", 0}}) {
        Analytics::LogEvent(name);
        EXPECT_EQ(Events(name).size(), count) << name;
    }
    EXPECT_TRUE(Internal::EventRate::CheckFirebaseEvent("level_start", {{"id", 1}}));
    // The id 2 has no entry and takes the 37 of "*", which holds it back, whereas the 1 above
    // matches its text form and passes with 38. The parameter "mode" has no rule and plays no
    // part.
    EXPECT_FALSE(Internal::EventRate::CheckFirebaseEvent("level_start", {{"mode", "m"}, {"id", 2}}));
    AppsFlyer::LogEvent("rare");
    AppsFlyer::LogEvent("common");
    // The attribution rates have no default, and an event without an entry is sent.
    EXPECT_THAT(Names("attribution", "sendEvent"), ElementsAre("common"));
}

TEST(EventPatterns, JudgeEachPieceByItsFirstOccurrence) {
    // In "a_x_x" the first "_x" is not at the end, and later ones are not tried, so "*_x" fails.
    // "bab" fails "*b*" because its first b stands at the very start, while in "abc" a character
    // comes before it. A pattern without a star does not match even its own text.
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"Inter_Impression", "*_Impression", true},
        {"bad_ad", "ad_*", false},
        {"a_x_x", "*_x", false},
        {"same", "same", false},
        {"", "*", true},
        {"abc", "*b*", true},
        {"bab", "*b*", false},
        {"a", "*long", false},
    };
    for (const auto& [text, pattern, expected] : cases) {
        EXPECT_EQ(Internal::EventRate::CheckMatch(text, pattern), expected) << text << " " << pattern;
    }
}

TEST_F(Reporting, ADebugBuildSendsOnlyRevenueAndSocialEvents) {
    Launch({{"debug", "on"}});
    UserData::SetProgress(10);
    AppsFlyer::LogAdRevenue("network", Monetization::Mediations::Max, 0.01, "USD");
    // Progress 10 leads to log lines for analytics and attribution, while their journals stay
    // empty of events. The social event and the ad revenue do reach their services.
    EXPECT_EQ(Logged(R"(Event is logged: level_recurred_10 ([{"key":"level","value":10}]))"), 1);
    EXPECT_EQ(Logged("AF event is logged: level_reached_10"), 1);
    EXPECT_TRUE(Journal("analytics", "logEvent").empty());
    EXPECT_TRUE(Journal("attribution", "sendEvent").empty());
    EXPECT_EQ(Journal("attribution", "logAdRevenue").at(0)["mediation"], 3);
    EXPECT_THAT(Names("social", "logAppEvent"), ElementsAre("level_reached_10"));
}

TEST_F(Reporting, WithoutTheSdksPlaceholdersOnlyLog) {
    Launch({{"debug", "on"}, {"sdk.analytics", "off"}, {"sdk.attribution", "off"}, {"sdk.social", "off"}});
    UserData::SetProgress(1);
    // Each absent SDK logs its refusal once, and no step may fail because of it.
    EXPECT_EQ(Logged("Event level_reached_1 cannot be logged. Reason: AnalyticsPlaceholder"), 1);
    EXPECT_EQ(Logged("Cannot log level_reached_1 event to attribution SDK. Reason: Placeholder"), 1);
    EXPECT_EQ(Logged("Cannot log level_reached_1 event to Facebook SDK. Reason: Placeholder"), 1);
    EXPECT_EQ(Logged("method is broken"), 0);
}

TEST_F(Reporting, ConversionDataArrivesAfterConsentAndIsReportedOnce) {
    for (int run = 0; run < 2; ++run) {
        Launch({{"attribution.campaign", "spring_purchase"}});
        // The first run starts without data, which comes in only after the consent step below. The
        // second run already has it from the saved copy.
        EXPECT_EQ(AppsFlyer::HasConversionData(), run > 0);
        Initializer::PostPrivacyInitializeSystems();
        RunSeconds(1);
    }
    EXPECT_EQ(AppsFlyer::GetConversionData(),
              R"({"cp":"spring_purchase","ms":"local_ads","s":"Non-organic","cpi":0.42})");
    // The data is at hand in both runs, but the event belongs to the first alone.
    EXPECT_EQ(Events("af_conversion").size(), 1u);
    EXPECT_EQ(UserClassification::EarlyClass(), EarlyUserClass::Potential);

    AppsFlyer::SetConversionData(AppsFlyer::Dictionary{{"af_cpi", "free"}, {"af_channel", "c"}});
    // "free" is not a number, so the cost is left out and only the channel remains, under its
    // short key.
    EXPECT_EQ(AppsFlyer::GetConversionData(), R"({"ch":"c"})");
}

TEST_F(Reporting, AHostFetchedByAnOlderVersionIsNotUsed) {
    Launch({{"remote.BRX_appsflyer_host", R"({"name":"served.example"})"}});
    Launch({{"network", "off"}});
    Launch({{"version", "1.1"}});
    // The first launch sets the built-in host and then the fetched one. The second is offline and
    // uses the stored host, and the third, under a new version, goes back to the built-in one.
    EXPECT_THAT(Names("attribution", "setHost"),
                ElementsAre("attribution.example", "served.example", "served.example", "attribution.example"));
}

TEST_F(Reporting, AStoredSocialIdSparesTheLogin) {
    Launch({{"fault.social.logIn", "fail"}});
    std::vector<std::string> ids;
    for (int attempt = 0; attempt < 3; ++attempt) {
        FacebookSDK::Login([&](const std::string& id) { ids.push_back(id); });
        RunSeconds(0.2);
        // The fault is lifted after the first attempt, so the second logs in. The third gets the
        // stored id, which is why three attempts make only two logIn calls.
        Settings::Set("fault.social.logIn", "none");
    }
    EXPECT_THAT(ids, ElementsAre("", "10001", "10001"));
    EXPECT_EQ(Journal("social", "logIn").size(), 2u);
    EXPECT_THAT(Events("facebook_login"),
                IsSupersetOf({json{{"status", -1}, {"id", ""}}, json{{"status", 0}, {"id", "10001"}}}));
    // An empty callback is accepted here, and the stored id is cleared.
    FacebookSDK::Logout({});
    EXPECT_EQ(UserData::GetFBID(), "");
}

}  // namespace
}  // namespace Kleb::Brenic::GameData
