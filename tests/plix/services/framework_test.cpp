// What the game owes to the framework, seen through the whole game.

#include <gmock/gmock.h>

#include "engine/runtime/application.h"
#include "engine/storage/files.h"
#include "engine/storage/prefs.h"
#include "engine/time/time.h"
#include "plix/gameplay/playing_game.h"
#include "plix/services/sdk/sdk_manager.h"

namespace Plix {
namespace {

using testing::IsSupersetOf;
using OnTheFramework = PlayingGame;

// The value 5 from the server differs from the default 3, so the text tells which of the two is in
// use. Without network the stored 5 has to serve.
TEST_F(OnTheFramework, TheServersLivesHoldOfflineUntilTheInstallationIsWiped) {
    Play({{"remote.PLIX_healthV2", "5"}});
    EXPECT_EQ(TextOf("Health/Lives"), "5");
    Play({{"network", "off"}});
    EXPECT_EQ(TextOf("Health/Lives"), "5");

    // The game is ended before its data is deleted, so that the running one cannot go on using or
    // storing it. The wipe also takes the player's progress, hence the new save before the last
    // Play.
    Restart();
    Prefs::DeleteAll();
    Files::DeleteFolder(Paths::Get().persistentData);
    Testing::SaveReturningPlayer(kOrdinaryLevel);
    Play();
    EXPECT_EQ(TextOf("Health/Lives"), "3");
}

// A failed dependency check must keep the remote values from being requested at all, so the 5
// never arrives. Play itself must not depend on the provider: the level can be won and the
// progress is stored, only without events.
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
    // Without this check the loop would pass on an empty journal and prove nothing. A property
    // that is not listed shows up with a null value, so one null is enough to fail.
    ASSERT_FALSE(Journal("analytics", "setUserProperty").empty());
    for (const auto& property : Journal("analytics", "setUserProperty")) {
        EXPECT_FALSE(property["value"].is_null()) << property;
    }
}

TEST_F(OnTheFramework, AttributionWaitsForConsentAndARefusalReachesAnalyticsHoweverLateItLoads) {
    Boot({{"country", "DE"}});
    ASSERT_TRUE(RunUntil([] { return Shown("ConsentDisagree") != nullptr; }));
    RunSeconds(10);
    EXPECT_TRUE(Journal("attribution", "start").empty());
    TapObject("ConsentDisagree");
    RunSeconds(1);
    EXPECT_EQ(Journal("attribution", "start").size(), 1u);

    // After the analytics SDK has started, and after the load timer has run out.
    for (const char* delay : {"1", "7"}) {
        // The journal keeps growing across boots, so the count is taken before the boot and must
        // rise by exactly one, whichever delay is set.
        const std::size_t earlier = Journal("analytics", "setConsent").size();
        Boot({{"consent.start_delay", delay}});
        RunSeconds(4);
        ASSERT_EQ(Journal("analytics", "setConsent").size(), earlier + 1) << delay;
        EXPECT_EQ(Journal("analytics", "setConsent").back()["AnalyticsStorage"], "Denied");
    }
}

TEST_F(OnTheFramework, ARewardedAdReachesItsMilestonesAndTheNextSessionsSummary) {
    constexpr double kSecondsInTheAd = 60;
    UserData::TurnOffAds.Set(false);
    // An eCPM is the revenue of a thousand impressions, so 120 makes 120 / 1000 = 0.12 for this
    // single ad, the amount expected in the stored revenue and the summary. With no hints in the
    // start pack, pressing Hint leads to the ad.
    Play({{"mediation.ecpm.rewarded", "120"}, {"remote.PLIX_start_pack_hint_amount", "0"}});
    Press("Hint");
    RunSeconds(kSecondsInTheAd);
    TapObject("AdClose");
    RunSeconds(2);
    EXPECT_THAT(Names("analytics", "logEvent"), IsSupersetOf({"Rewarded_Impression", "Rewarded_Reached_1",
                                                              "Revenue_Reached_10", "Revenue_Reached_10_Rwd"}));
    EXPECT_THAT(Names("attribution", "sendEvent"), IsSupersetOf({"rewarded_reached_1", "Revenue_Reached_10"}));
    EXPECT_THAT(Names("social", "logAppEvent"), IsSupersetOf({"rewarded_reached_1", "AdImpression"}));
    EXPECT_EQ(Events("UP_changed_e_class").back()["value"], "2") << "a first fill this good makes a Potential player";

    Restart();
    // The clock moves while no game is running, so the 31 minutes lie between two sessions. The
    // summary of the first session is sent by the second, which therefore depends on the stored
    // counts surviving the restart.
    Clock::SetUtcNow(DateTime::UtcNow().AddMinutes(31));
    Boot();
    RunSeconds(1);
    EXPECT_EQ(Prefs::GetInt("BRX.ImpressionCount.Rewarded"), 1);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("BRX.AdRevenue.Rewarded"), 0.12f);
    EXPECT_EQ(Events("first_ad_fill").size(), 1u) << "the second run's fill is not the first";
    const auto summaries = Events("Session_Summary");
    ASSERT_EQ(summaries.size(), 1u);
    EXPECT_FLOAT_EQ(summaries[0]["value"], 0.12f);
    EXPECT_NEAR(summaries[0]["rewarded_dur"], kSecondsInTheAd, 2);
    EXPECT_LT(summaries[0]["dur"], 15) << "the ad is no play time";
    EXPECT_EQ(summaries[0]["spike"], 0) << "nor is it a stall";
}

TEST_F(OnTheFramework, AGermanPhoneStartsInGerman) {
    Boot({{"language", "de"}});
    Press("OpenSettings");
    RunSeconds(1);
    // The title is compared with the table's own German text, so a reworded translation does not
    // break the test.
    EXPECT_EQ(TextOf("Header/Title"), SDKManager::Localization::GetText("Settings", Language::German));
}

}  // namespace
}  // namespace Plix
