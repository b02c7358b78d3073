/*
 * Checks when the banner ad is on screen and how the strip, the safe area, the close button and
 * the penalty banner go with it. The tests act through Ads::Banner(), the network setting or the
 * player's data, then look at the scene objects shown and at the journal of calls into the
 * mediation SDK. A wish to show is remembered while something blocks the banner, so the order of
 * show, hide, destroy and network changes decides what appears.
 */
#include "brenic/monetization/bottom_area/bottom_area.h"
#include "brenic/monetization/penalty_manager.h"
#include "brenic/tools/device/brx_safe_area_adjuster.h"
#include "engine/core/settings.h"
#include "engine/storage/preference_file.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "support/running_ads.h"

namespace {

using namespace Engine;
using namespace Kleb::Brenic;
using namespace Kleb::Brenic::Monetization;
using testing::ElementsAre;
using testing::IsEmpty;
using Tools::Penalty;
using Tools::PenaltyManager;

class Banner : public Testing::RunningAds {
protected:
    // The six seconds give the app time to notice the change; an expectation placed right after
    // Settings::Set could come too early.
    static void SetNetwork(const char* state) {
        Settings::Set("network", state);
        RunSeconds(6);
    }
};

TEST_F(Banner, AppearsAtItsLevelAndGoesWithNoAdsTogetherWithStripAndBlocker) {
    // The player starts at progress 9, one short of the 10 at which the banner appears.
    Start({{"safe_area", "0,0,0,60"}, {"remote.BRX_banner_config", R"({"blocker":{"height":1,"heightType":4}})"}}, 9);
    SceneObject* panel = SceneObject::Create("Panel");
    panel->AddComponent<Tools::BrxSafeAreaAdjuster>();
    Ads::Banner().Show();
    RunSeconds(1);
    EXPECT_THAT(Mediation("createBanner"), IsEmpty());

    UserData::SetProgress(10);
    RunSeconds(1);
    ASSERT_TRUE(Shown("SampleBanner") && Shown("BottomView")) << "the earlier wish is remembered";
    // The screen is 2400 high and the lowest 60 belong to the device's safe area. The strip takes
    // 162 above them, so the tops checked below lie at 60 + 162 = 222.
    EXPECT_FLOAT_EQ(BottomArea::RelativeSafeHeight(), 162.0f / 2400);
    EXPECT_NEAR(ScreenRectOf(Shown("SafeArea")).max.y, 222, 0.1);
    EXPECT_NEAR(ScreenRectOf(Shown("SampleBanner")).max.y, 222, 0.1);
    EXPECT_NEAR(ScreenRectOf(Shown("BottomView/Strip")).max.y, 222, 1.1);
    EXPECT_NEAR(panel->anchorMin.y * 2400, 218, 1);

    UserData::SetNoAds();
    RunSeconds(1);
    for (const char* name : {"SampleBanner", "SafeArea", "BannerArea", "BottomView"}) EXPECT_FALSE(Shown(name)) << name;
    EXPECT_NEAR(panel->anchorMin.y * 2400, 60, 0.1);

    // The banner returns without another call to Show.
    UserData::RevokeNoAds();
    RunSeconds(1);
    EXPECT_TRUE(Shown("SampleBanner"));
}

TEST_F(Banner, ACallIntoTheSdkThatThrowsIsRefusedAloneAndTheNextOneGoesThrough) {
    Start({{"fault.mediation.createBanner", "throw"}, {"fault.mediation.showBanner", "throw"}});
    Ads::Banner().Show();
    RunSeconds(1);
    Settings::Set("fault.mediation.createBanner", "none");
    // Going offline and back online is what makes the app try again. It gives two creations in
    // all, the one that threw and the one that works; showing still throws at this point.
    SetNetwork("off");
    SetNetwork("on");
    EXPECT_EQ(Mediation("createBanner").size(), 2u);
    EXPECT_FALSE(Ads::Banner().OnScreen()) << "loaded, but never shown";
    EXPECT_FALSE(Shown("SampleBanner"));

    Settings::Set("fault.mediation.showBanner", "none");
    // From here on hiding and destroying throw instead. Neither may keep the banner from being
    // shown or from being replaced after the next reconnect.
    Settings::Set("fault.mediation.hideBanner", "throw");
    Settings::Set("fault.mediation.destroyBanner", "throw");
    Ads::Banner().Hide();
    Ads::Banner().Show();
    EXPECT_TRUE(Ads::Banner().OnScreen());
    SetNetwork("off");
    SetNetwork("on");
    EXPECT_TRUE(Shown("SampleBanner"));
    EXPECT_EQ(Mediation("destroyBanner").size(), 2u) << "one for each time offline";
}

TEST_F(Banner, IsNotCreatedForAPlayerWhoBoughtNoAdsWhileTheSdkWasStarting) {
    Start({{"mediation.start_delay", "5"}});
    Ads::Banner().Show();
    // The purchase is made, revoked and made again while the SDK is still starting. The state that
    // holds when it is ready must decide, not an earlier change.
    UserData::SetNoAds();
    UserData::RevokeNoAds();
    UserData::SetNoAds();
    RunSeconds(6);
    EXPECT_THAT(Mediation("createBanner"), IsEmpty());
    EXPECT_FALSE(Shown("SafeArea"));
}

TEST_F(Banner, ADestroyedBannerIsNotShown) {
    Start();
    Ads::Banner().Destroy();
    // Show does not undo Destroy; the next test gets its banner back with Create.
    Ads::Banner().Show();
    EXPECT_FALSE(Ads::Banner().OnScreen());
    EXPECT_THAT(Mediation("showBanner"), IsEmpty());
}

TEST_F(Banner, ComesBackOnlyWhenItsLastBlockerIsGone) {
    Start();
    Ads::Banner().Show();
    SetNetwork("off");
    EXPECT_TRUE(Shown("SafeArea")) << "being offline keeps the strip";
    Ads::Banner().Destroy();
    EXPECT_FALSE(Shown("SafeArea"));
    // Destroy still holds when the network returns, so nothing is created; the 1 is the banner
    // made at the start.
    SetNetwork("on");
    EXPECT_EQ(Mediation("createBanner").size(), 1u);

    // Two calls in a row make just one more banner. It appears without a new Show because the wish
    // from the beginning still stands.
    for (int i = 0; i < 2; ++i) Ads::Banner().Create();
    RunSeconds(1);
    EXPECT_EQ(Mediation("createBanner").size(), 2u);
    EXPECT_TRUE(Shown("SampleBanner"));
}

TEST_F(Banner, HasItsColourAndACloseButtonWhileSomeoneListens) {
    Start({{"remote.BRX_banner_config", R"({"background":{"color":"Navy"}})"}});
    Ads::Banner().Show();
    EXPECT_EQ(Shown("BannerArea")->GetComponent<Image>()->color, Color::Hex(0x000080));
    EXPECT_FALSE(Shown("BannerClose"));

    int presses = 0;
    // Kept in a variable because removal has to be given the same listener as the sign-up.
    const Action count = [&] { ++presses; };
    BottomArea::AddCloseButtonListener(count);
    Press("BannerClose");
    EXPECT_EQ(presses, 1);
    BottomArea::RemoveCloseButtonListener(count);
    EXPECT_FALSE(Shown("BannerClose"));
}

TEST_F(Banner, TheManualFlowPostponesRefreshesWhileHiddenAndRetriesAnyway) {
    // The floor factors switch on the manual flow: the SDK's own refresh is stopped and the app
    // asks for loads itself.
    Start({{"remote.BRX_flow_banner", R"({"floor_factors":[0.5]})"}});
    RunSeconds(30);
    EXPECT_EQ(Mediation("stopBannerAutoRefresh").size(), 1u);
    EXPECT_THAT(Mediation("loadBanner"), IsEmpty());

    Settings::Set("fault.mediation.loadBanner", "fail");
    Ads::Banner().Show();
    RunSeconds(11);
    EXPECT_EQ(Mediation("loadBanner").size(), 1u);
    // Hiding holds back a refresh but not the retry after a failed load, so the second request
    // goes out while the banner is hidden.
    Ads::Banner().Hide();
    RunSeconds(7);
    EXPECT_EQ(Mediation("loadBanner").size(), 2u);
}

TEST_F(Banner, CanBeShiftedAndRefreshedOnClick) {
    Start({{"device.dpi", "320"},
           {"remote.BRX_banner_config", R"({"shift_range":10,"adaptive_banner":false,"refresh_on_click":true})"}});
    EXPECT_THAT(Mediation("setBannerWidth", "width"), ElementsAre(320));
    // At 320 dpi a unit is two pixels, which makes the screen 540 by 1200 units. A centred banner
    // of 320 by 50 stands at x = 110, moved by at most 5 either way for a shift range of 10, and
    // at y = 1150.
    EXPECT_NEAR(Mediation("createBanner", "x").at(0).get<float>(), (540 - 320) / 2, 5);
    EXPECT_THAT(Mediation("createBanner", "y"), ElementsAre(1200 - 50));

    Ads::Banner().Show();
    Press("SampleBanner");
    EXPECT_EQ(Events("Banner_Clicked").size(), 1u);
    EXPECT_EQ(Mediation("loadBanner").size(), 1u);
    EXPECT_EQ(Mediation("startBannerAutoRefresh").size(), 1u);
}

TEST_F(Banner, OfflinePlayRaisesThePenaltyBannerAndReconnectingRemovesIt) {
    // The record is served to a launch of its own, so Start begins with it already received.
    Launch({{"remote.BRX_penalty", R"({"session_limit":2,"minimum_progress":10})"}});
    Start();
    Ads::Banner().Show();
    PenaltyManager::RegisterInterstitialWatched();
    SetNetwork("off");
    for (int i = 0; i < 2; ++i) Ads::Interstitial().Show("level_end", {});
    EXPECT_FALSE(Shown("SampleBanner"));
    EXPECT_EQ(PenaltyManager::Status(), Penalty::None) << "one session is too few";
    RunFrames(1);
    const auto saved = PreferenceFile(dataFolder.Path() / "prefs.db").ReadAll();
    EXPECT_EQ(std::get<std::string>(saved.at("BRX.MissedInterstitialData")), "2") << "saved before any pause";

    // A minute away continues the session, while an hour opens the second one and meets
    // session_limit. The next missed ad then raises the soft banner and the one after it the hard
    // one.
    Background(60);
    RunSeconds(1);
    Background(3600);
    RunSeconds(1);
    Ads::Interstitial().Show("level_end", {});
    EXPECT_TRUE(Shown("SoftPenaltyBanner"));
    Ads::Interstitial().Show("level_end", {});
    EXPECT_TRUE(Shown("HardPenaltyBanner"));

    SetNetwork("on");
    EXPECT_FALSE(Shown("PenaltySkin"));
    EXPECT_TRUE(Shown("SampleBanner"));
    Background(1);
    // Each list holds one count per session, oldest first: two missed in both, one watched in the
    // first and none in the second.
    EXPECT_EQ(Prefs::GetString("BRX.MissedInterstitialData"), "2,2");
    EXPECT_EQ(Prefs::GetString("BRX.WatchedInterstitialData"), "1,0");
}

TEST_F(Banner, APenaltyRecordWithoutAUsableSessionLimitCountsNothing) {
    for (const char* record : {R"({"minimum_progress":0})", R"({"session_limit":-3})"}) {
        Launch({{"remote.BRX_penalty", record}});
        Launch();
        PenaltyManager::RegisterInterstitialMissed();
        // Had the miss been counted with nothing watched, the ratio would have dropped below 1.
        EXPECT_EQ(PenaltyManager::GetWatchedInterstitialRatio(), 1) << record;
    }
}

}  // namespace
