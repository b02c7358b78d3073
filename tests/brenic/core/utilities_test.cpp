/*
 * Small helpers are checked here: configuration assets, shared interface elements, seeded random
 * sources and two clocks. The shifted clock adds an offset to the engine's time, while the web
 * clock takes its reference from a server reply and falls back on the device's time without one.
 * The random sources need no application and use a plain TEST.
 */
#include "brenic/core/config/brenic_data.h"
#include "brenic/core/config/resource_data.h"
#include "brenic/core/config/screen_shot_data.h"
#include "brenic/core/config/ui_elements.h"
#include "brenic/core/utilities/brenic_random.h"
#include "brenic/core/utilities/pcg_random.h"
#include "brenic/core/utilities/shifted_clock.h"
#include "brenic/core/utilities/web_clock.h"
#include "engine/time/time.h"
#include "support/running_framework.h"

namespace Kleb::Brenic {
namespace {

using Utilities = Testing::RunningFramework;

TEST_F(Utilities, AssetsFollowTheStoreAndTheDeployment) {
    Launch({{"attribution.dev_key", "from-the-deployment"}});
    const BrenicData& data = BrenicData::Instance();
    // The launch setting takes the place of the key in the asset.
    EXPECT_EQ(data.AppsflyerDevKey, "from-the-deployment");
    EXPECT_EQ(BrenicData::GetApplovinTier1BannerAdUnit(), data.ApplovinAndroidTier1BannerAdUnitId);
    // The store is looked at on each call, so the new ad unit applies without another launch.
    ResourceData::Instance().BuildStore = Store::Samsung;
    EXPECT_EQ(BrenicData::GetApplovinTier1BannerAdUnit(), data.ApplovinGalaxyBannerAdUnitId);
    EXPECT_EQ(BrenicData::GetAppGroupId(), "group.com.kleb.brenic");
    EXPECT_FALSE(ScreenShotData::Instance().LanguageDict().empty());

    UIElements::LoadingBlocker()->DestroyImmediately();
    // A destroyed blocker is made again on the next access and placed under the canvas.
    EXPECT_EQ(UIElements::LoadingBlocker()->Parent(), UIElements::CanvasTransform());
}

TEST(RandomSources, SeededOnesRepeat) {
    Tools::PCGRandom random(42, 54);
    // Each draw moves the generator on, so the value expected from NextInt below also depends on
    // these four having been taken first.
    for (const auto expected : {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u})
        EXPECT_EQ(random.NextUInt32(), expected);
    EXPECT_EQ(random.NextInt(10, -90), 84);
    EXPECT_THAT(Tools::BrenicRandom::GetHash(8, 7), testing::MatchesRegex("[0-9a-f]{8}"));
    EXPECT_EQ(Tools::BrenicRandom::GetHash(8, 7), Tools::BrenicRandom::GetHash(8, 7));
}

TEST_F(Utilities, TheShiftedClockAddsMonthsFirst) {
    Clock::SetUtcNow(DateTime(2030, 1, 31, 0, 0, 0, DateTimeKind::Utc));
    ::DateTimeAPI::TimeTravel(1, 1, 2, 0);
    ::DateTimeAPI::TimeTravel(0, 1, 2, 5);
    // The two shifts add up to 1 month, 2 days, 4 hours and 5 minutes. A month after 31 January is
    // 28 February in 2030, and two days later it is 2 March.
    EXPECT_EQ(::DateTimeAPI::UtcNow(), DateTime(2030, 3, 2, 4, 5));
    ::DateTimeAPI::ResetTimeTravel();
    EXPECT_EQ(::DateTimeAPI::UtcNow(), DateTime::UtcNow());
}

TEST_F(Utilities, TheWebClockKeepsItsReferenceUntilAGoodReply) {
    using WebClock = Tools::DateTimeAPI;
    Launch({{"server.geolocation.fault", "503"}});
    WebClock::Init();
    EXPECT_TRUE(WebClock::IsRequesting());
    // The failed request has to end first, so that its outcome cannot mix with the replies fed in
    // by hand below.
    ASSERT_TRUE(RunUntil([] { return !WebClock::IsRequesting(); }));
    // The replies are cut-off JSON, one without a time and one whose time cannot be read. None of
    // them may mark the clock as server-based or move it away from the device's time.
    for (const char* reply : {"{", R"({"status":"success"})", R"({"status":"success","currentTime":"x","offset":0})"}) {
        WebClock::ReadReply(reply);
        EXPECT_FALSE(WebClock::Now().IsServerBased);
        EXPECT_NEAR((WebClock::Now().CurrentTime - DateTime::Now()).TotalSeconds(), 0, 0.01) << reply;
    }

    Settings::Set("server.geolocation.fault", "none");
    // Init can be called again after a failure. The allowance of 1.5 seconds below leaves room for
    // the time the reply takes.
    WebClock::Init();
    ASSERT_TRUE(RunUntil([] { return WebClock::Now().IsServerBased; }));
    EXPECT_NEAR((WebClock::Now().CurrentTime - DateTime::UtcNow()).TotalSeconds(), 0, 1.5);
}

}  // namespace
}  // namespace Kleb::Brenic
