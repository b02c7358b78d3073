/*
 * Runs the location look-up, deep links, update screen and cross promotion on a simulated phone.
 * Each test puts its conditions into settings, given to Launch or Install or set midway, lets
 * frames or seconds pass, and then reads the result from answers, shown objects, logged lines and
 * the journal of phone calls. Settings and stored values carry over from one start to the next
 * within a test, so the order of the starts is part of what is tested.
 */
#include "brenic/core/user_data.h"
#include "brenic/tools/deeplink_manager.h"
#include "brenic/tools/geo_location.h"
#include "brenic/tools/promotion/cross_promotion_manager.h"
#include "brenic/tools/tools_fixture.h"
#include "brenic/tools/updater.h"
#include "engine/runtime/application.h"
#include "engine/scene/scenes.h"
#include "engine/time/time.h"
#include "engine/ui/node.h"
#include "engine/ui/pointer_events.h"

namespace Kleb::Brenic::Tools {
namespace {

class Outside : public ToolsTest {
protected:
    // Runs the engine until the callback has filled the local answer, which the lambda holds by
    // reference. If no answer comes, the expectation fails and value() throws, so no made-up
    // location is returned.
    static LocationData Locate(float timeout) {
        std::optional<LocationData> answer;
        GeoLocation::RequestCountryCodeAsync([&](LocationData data) { answer = data; }, timeout);
        EXPECT_TRUE(RunUntil([&] { return answer.has_value(); }));
        return answer.value();
    }
};

TEST_F(Outside, TheLocationIsAskedOnceAndAgainOnlyWhenStale) {
    Install({{"country", "DE"}, {"region", "BY"}});
    // An empty callback is allowed. This request and the next one together may cause only one
    // look-up.
    GeoLocation::RequestCountryCodeAsync({}, 4);
    EXPECT_EQ(Locate(4), (LocationData{"DE", "BY", true}));
    // Six days on, DE is still the answer, although a new look-up would give FR.
    Install({{"country", "FR"}}, 6 * kDay);
    EXPECT_EQ(Locate(4).CountryCode, "DE");
    EXPECT_EQ(Requests("geolocation").size(), 1u);

    // FR is not set again, because settings outlive an Install. Ten days after the first answer
    // the old location still counts as confident, but a request now brings the new country.
    Install({}, 4 * kDay);
    EXPECT_TRUE(GeoLocation::IsConfident());
    EXPECT_EQ(Locate(4).CountryCode, "FR");
}

TEST_F(Outside, ALargeRegionIsHeldOnceWhereverTheLocationGoes) {
    const std::string region(1'000'000, 'r');
    Install({{"country", "DE"}, {"region", region}});
    const LocationData delivered = Locate(4);
    EXPECT_EQ(delivered.Region, region);
    // Addresses are compared because equal text would also pass if each holder had its own copy.
    // Equal pointers show that one buffer serves them all.
    const char* stored = GeoLocation::GetLastValidRegion().Get().data();
    EXPECT_EQ(delivered.Region.Get().data(), stored) << "the answer's";
    EXPECT_EQ(GeoLocation::GetLocationData().Region.Get().data(), stored) << "this run's";

    Install({}, kDay);
    EXPECT_EQ(GeoLocation::GetLocationData().Region, region);
    EXPECT_EQ(GeoLocation::GetLocationData().Region.Get().data(), GeoLocation::GetLastValidRegion().Get().data())
        << "the stored location, taken as this run's";
}

TEST_F(Outside, ACountryCodeOfAnotherFormIsRefusedAndTheStoredOneKept) {
    Install({{"country", "DE"}});
    EXPECT_EQ(Locate(4).CountryCode, "DE");
    int refused = 0;
    for (const std::string& code : {std::string(100'000, 'D'), std::string("D1"), std::string("D")}) {
        // Eight days are enough for a new look-up, so each code really arrives and is judged. The
        // log count runs on over the launches: 1, 2, 3.
        Launch({{"country", code}}, 8 * kDay);
        // The caller gets the unconfident default, while the stored DE stays readable beside it.
        EXPECT_EQ(Locate(4), (LocationData{"US", "", false})) << code.size();
        EXPECT_EQ(Logged("that is no code; the last one stays"), ++refused) << code.size();
        EXPECT_EQ(GeoLocation::GetLastValidCountry(), "DE");
        EXPECT_FALSE(GeoLocation::IsFresh());
    }
}

TEST_F(Outside, AFailedLookUpGivesTheDefaultAndKeepsNothing) {
    Install({{"country", "DE"}});
    for (const char* fault : {"500", "garbage", "empty", "stall"}) {
        Settings::Set("server.geolocation.fault", fault);
        const double start = Time::RealtimeSinceStartup();
        EXPECT_EQ(Locate(4), (LocationData{"US", "", false})) << fault;
        // The limit of 4 seconds also ends the stalled look-up; the extra tenth leaves room for
        // the last frames.
        EXPECT_LT(Time::RealtimeSinceStartup() - start, 4.1) << fault;
    }
    // One request for each of the four faults: a failure is not kept as an answer for the next
    // call, nor tried again within its own.
    EXPECT_EQ(Requests("geolocation").size(), 4u);
    EXPECT_FALSE(GeoLocation::IsConfident());
}

TEST(Deeplinks, AreSplitAndNotDecoded) {
    // In the longest case the value of a ends at its second equals sign, x has no value and is
    // dropped, the later empty b replaces the first, and what follows the second question mark is
    // ignored. The last case shows that a parameter called path replaces the path of the link
    // itself.
    const std::pair<const char*, DeeplinkManager::Parameters> cases[] = {
        {"app://", {}},
        {"a/b", {{"path", "a/b"}}},
        {"app://p?a=1=2&x&b=%20&b=&c=%20?d=4", {{"path", "p"}, {"a", "1"}, {"b", ""}, {"c", "%20"}}},
        {"app://p?path=q", {{"path", "q"}}}};
    for (const auto& [url, parameters] : cases) EXPECT_EQ(DeeplinkManager::ParseAbsoluteURL(url), parameters) << url;
}

TEST_F(Outside, ALaunchLinkReportsItsInstallAndIsHeldForTenMinutes) {
    Launch({{"link", "vondrel://store_event?name=promo&x"}});
    EXPECT_THAT(Events("store_event_install"), ElementsAre(json{{"name", "promo"}}));

    std::string heard;
    Background(300);
    DeeplinkManager::AddListener([&](const std::string&) { heard += "plain "; });
    // The link of the launch is 300 seconds old and still held, so both listeners hear it as they
    // are added. After the scene change only this one hears the next link.
    DeeplinkManager::AddPersistentListener(
        [&](const DeeplinkManager::Parameters& link) { heard += link.at("path") + " "; });
    Scenes::Load("Menu");
    RunFrames();
    Settings::Set("link", "vondrel://gift");
    Background(500);
    DeeplinkManager::AddListener([&](const std::string& url) { heard += url; });
    // 500 and 101 seconds make 601, one more than the ten minutes, so the listener added next
    // hears nothing.
    Background(101);
    DeeplinkManager::AddListener([&](const std::string&) { heard += "too late"; });
    EXPECT_EQ(heard, "plain store_event gift vondrel://gift");
}

TEST_F(Outside, AForcedUpdateCoversTheGameUntilItIsInstalled) {
    // The first start only fetches the value; the second finds it cached and obeys it.
    Launch({{"remote.BRX_force_update", "2"}});
    Launch();
    ASSERT_TRUE(Shown("ForceUpdateImmediate"));
    // A point near the corner already counts as interface, so the screen covers more than its
    // button.
    EXPECT_TRUE(EventSystem::IsOverInterface({5, 5}));
    TapObject("UpdateButton");
    EXPECT_THAT(OpenedUrls(), ElementsAre("https://play.google.com/store/apps/details?id=com.kleb.vondrel"));

    // With the network off no fetch can replace the cached value, so only the changed version can
    // keep the screen away.
    Launch({{"version", "1.1"}, {"network", "off"}});
    EXPECT_FALSE(Shown("ForceUpdateImmediate")) << "the old version's cached value was obeyed";

    int updates = 0;
    // Install leaves the start to the test, so the listener is in place before Application::Start
    // reports the update.
    Install({{"network", "on"}});
    Updater::AddUpdateListener([&] { ++updates; });
    Application::Start();
    RunSeconds(1);
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(Updater::IsFirstLaunchAfterUpdate());
    EXPECT_FALSE(Shown("ForceUpdateImmediate"));
}

TEST_F(Outside, TheLastLevelAsksTheStoreForAnUpdate) {
    Launch({{"remote.BRX_last_level_update", "true"}, {"store.update_available", "on"}});
    Launch();
    Core::UserData::SetLastLevel(3);
    // Progress equal to the last level, here 3 of 3, is enough to bring up the screen.
    Core::UserData::SetProgress(3);
    RunSeconds(1);
    EXPECT_TRUE(Shown("ForceUpdateImmediate"));
}

TEST_F(Outside, APromotedGameIsOpenedNoticedAndRewardedOnce) {
    Launch({{"fault.intents", "fail"}});
    int paid = 0;
    CrossPromotionManager::SetPromotionActions({{"3 hints", [&] { ++paid; }}});
    // This name begins with the whole name of the other game. Collected rewards must be matched by
    // full name, or the Collect below would pay nothing.
    CrossPromotionManager::CollectReward("com.kleb.tilegarden2");
    SceneObject* list =
        Templates::Instantiate("CrossPromotionList", Node::Root("Canvas").AsCanvas(0, Canvas::Space::Overlay));
    TapObject("Download");
    // The failed store intent is logged, and the web address is opened in its place.
    EXPECT_EQ(Logged("Error launching Play Store app: "), 1);
    EXPECT_THAT(OpenedUrls(), ElementsAre("https://play.google.com/store/apps/details?id=com.kleb.tilegarden"));

    Settings::Set("installed_apps", "com.kleb.tilegarden");
    TapObject("Collect");
    CrossPromotionManager::CollectReward("com.kleb.tilegarden");
    // Three collections, two payments: one for each game, and none for the repeated call.
    EXPECT_EQ(paid, 2);
    EXPECT_TRUE(Shown("Collected"));

    list->DestroyImmediately();
    // Counted after the list is gone, so any later check would come from polling that outlived it.
    const std::size_t checks = Journal("packages", "getPackageInfo").size();
    RunSeconds(3);
    EXPECT_EQ(Journal("packages", "getPackageInfo").size(), checks);
}

}  // namespace
}  // namespace Kleb::Brenic::Tools
