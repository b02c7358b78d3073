/*
 * Runs the start-up privacy flow in a simulated app and checks which screens appear, what the
 * user's answers store, and what is passed on to mediation and analytics. A test starts the app
 * with settings that choose the country, delays and faults, presses buttons by name, and then
 * reads preferences and the journals of the simulated services. Several tests start the app a
 * second time to see what an earlier answer leaves behind. Release of the start-up is read from
 * the initializer, so each test can tell a flow that still waits from one that has ended.
 */
#include "brenic/core/config/resource_data.h"
#include "brenic/privacy/gdpr_manager.h"
#include "brenic/privacy/popups/base_privacy_caller.h"
#include "brenic/privacy/tcf_manager.h"
#include "brenic/startup/initializer.h"
#include "engine/core/settings.h"
#include "engine/runtime/device.h"
#include "engine/scene/scenes.h"
#include "support/running_ads.h"

namespace {

using namespace Engine;
using namespace Kleb::Brenic;
using namespace Kleb::Brenic::Privacy;
using testing::ElementsAre;
using testing::IsEmpty;

class Consent : public Testing::RunningAds {
protected:
    static bool IsReleased() { return Initializer::PostPrivacySystemsInitialized(); }
    static std::string CcpaString() { return Prefs::GetString(GdprManager::CCPA_STRING_KEY); }

    // Keeps the request in consent, so that a test can ask afterwards whether it is still running;
    // the five frames give a screen time to open.
    void Revisit() {
        consent = PrivacyManager::AskConsentAsync(true);
        RunFrames(5);
    }

    const SettingValues california{{"country", "US"}, {"region", "CA"}};
};

TEST_F(Consent, MostUsersMeetNoScreenAndTheFirstSceneChangeStartsTheFlow) {
    Launch();
    EXPECT_FALSE(IsReleased());
    Scenes::Load("Menu");
    RunFrames(3);
    EXPECT_TRUE(IsReleased());
    EXPECT_NE(PrivacyManager::GetIDFA(), "");

    std::string opened;
    // With no consent screen for this user, a forced request shows itself only as an opened page,
    // so the opener is replaced by one that records the address.
    Device::Get().openUrl = [&](const std::string& url) { opened = url; };
    Revisit();
    EXPECT_EQ(opened, "https://kleb.example/privacy");
}

TEST_F(Consent, InGermanyNoMediationCallPrecedesTheNoticeAndARestartShowsNothing) {
    Start({{"country", "DE"}});
    RunSeconds(20);
    Press("ConsentLearnMore");
    Press("ConsentAnalytics");
    EXPECT_THAT(Journal("mediation"), IsEmpty());
    Press("ConsentSave");
    EXPECT_THAT(Journal("mediation", "initializeSdk"), testing::SizeIs(1));
    EXPECT_EQ(TCFManager::IsAdsConsentGiven(), false);
    EXPECT_EQ(TCFManager::IsAnalyticsConsentGiven(), true);
    EXPECT_THAT(Column(Events("tcf_status"), "status"), ElementsAre("3", "4"));
    const nlohmann::json told = Journal("analytics", "setConsent").back();
    // The last call differs from the first, so analytics heard the saved answer and not just the
    // state from before it.
    EXPECT_NE(told, Journal("analytics", "setConsent").front());

    Start({{"consent.start_delay", "1"}});
    EXPECT_TRUE(IsReleased());
    EXPECT_FALSE(Shown("ConsentNotice"));
    // The count has to survive the restart without rising; the forced request below then takes it
    // from 1 to 2, even though it is cancelled.
    EXPECT_EQ(TCFManager::GetShowCount(), 1);

    Revisit();
    Press("ConsentCancel");
    EXPECT_FALSE(consent.IsRunning());
    EXPECT_EQ(TCFManager::GetShowCount(), 2);
}

TEST_F(Consent, AProjectsOwnPanelAnswersWithItsTwoButtons) {
    Launch();
    auto* agree = SceneObject::Create("Agree")->AddComponent<Button>();
    auto* refuse = SceneObject::Create("Refuse")->AddComponent<Button>();
    SceneObject::Create("Panel")->AddComponent<BasePrivacyCaller>(agree, refuse);
    agree->onClick();
    EXPECT_EQ(CcpaString(), "1YNN");
    refuse->onClick();
    EXPECT_EQ(CcpaString(), "1NYN");
}

TEST_F(Consent, APlatformThatLoadsAfterAnalyticsStillReachesIt) {
    Launch({{"country", "DE"}, {"consent.start_delay", "2"}});
    // The two-second start delay keeps the platform from loading at launch, so analytics has been
    // told nothing yet.
    EXPECT_THAT(Journal("analytics", "setConsent"), IsEmpty());
    RunSeconds(2);
    EXPECT_EQ(Journal("analytics", "setConsent").size(), 1u);
}

TEST_F(Consent, AFirstSceneThatEndsDuringTheHoldPutsTheFlowOffUntilTheTimeIsUp) {
    Launch({{"country", "DE"}, {"fault.consent.initialize", "hang"}});
    // The scene change would normally start the flow, as in the first test; here three seconds
    // later it is still held, and six seconds after the change it is released.
    Scenes::Load("Menu");
    RunSeconds(3);
    EXPECT_FALSE(IsReleased());
    RunSeconds(3);
    EXPECT_TRUE(IsReleased());
}

TEST_F(Consent, ABrokenPlatformCannotHoldTheStartUp) {
    // One entry has to spell out std::pair, because the type of the braced list is deduced from
    // it.
    for (const auto& [fault, status] : {std::pair{"fail", TCFStatus::FailedToLoad},
                                        {"throw", TCFStatus::FailedToLoad},
                                        {"hang", TCFStatus::TimedOut}}) {
        Start({{"country", "DE"}, {"fault.consent.initialize", fault}});
        RunSeconds(4);
        EXPECT_TRUE(IsReleased()) << fault;
        EXPECT_EQ(TCFManager::Status(), status) << fault;
    }
    // The loop ended with the hanging platform, so this request can end only by running out of
    // time: the blocker is up at 2.9 seconds and gone by 3.2.
    consent = TCFManager::AskConsentAsync(true);
    RunSeconds(2.9);
    EXPECT_TRUE(Shown("LoadingBlocker"));
    RunSeconds(0.3);
    EXPECT_FALSE(Shown("LoadingBlocker") || consent.IsRunning());
}

TEST_F(Consent, AForcedRequestWaitsForAPlatformThatItHasJustStarted) {
    Start({{"country", "DE"}});
    Press("ConsentAgree");
    Start({{"network", "off"}});
    // Changes the network under the running app, without a restart, so the platform that could not
    // load at the start is still unloaded when the request is forced.
    Settings::Set("network", "on");
    RunSeconds(6);
    Revisit();
    EXPECT_TRUE(RunUntil([] { return Shown("ConsentPreferences") != nullptr; }, 1));
}

TEST_F(Consent, InCaliforniaARefusalIsStoredPassedOnAndAskedAgain) {
    Start(california);
    EXPECT_EQ(Events("gdpr_status").size(), 1u);
    for (const char* button : {"PrivacyChange", "PrivacyChoice1", "PrivacyChoice0"}) Press(button);
    EXPECT_FALSE(Shown("PrivacyTick0") || Shown("PrivacyTick2") || IsReleased());
    Press("PrivacySave");
    EXPECT_EQ(CcpaString(), "1NYN");
    EXPECT_FALSE(Shown("PrivacyPanel"));

    // The stored refusal brings the panel back at this start; after the agreement, the third start
    // shows none.
    Start();
    Press("PrivacyPlay");
    EXPECT_EQ(CcpaString(), "1YNN");
    Start();
    EXPECT_FALSE(Shown("PrivacyPanel"));
    EXPECT_THAT(Mediation("setHasUserConsent", "consent"), ElementsAre(false, true, true));
}

TEST_F(Consent, TheBackButtonNeverLeavesARequestWaiting) {
    Launch(california);
    Scenes::Load("Menu");
    Press("PrivacyBack");
    Press("PrivacyLearnMore");
    Press("PrivacyRefuse");
    EXPECT_TRUE(IsReleased());

    // At the start the Back button left the panel open for an answer; in a forced request it
    // closes the panel and keeps the earlier refusal.
    Revisit();
    Press("PrivacyBack");
    EXPECT_FALSE(consent.IsRunning() || Shown("PrivacyPanel"));
    EXPECT_EQ(GdprManager::GetStatus(), static_cast<int>(ConsentStatus::Denied));
}

TEST_F(Consent, ABuildWithoutAdsShowsItsNoticeOnce) {
    for (const bool isFirstStart : {true, false}) {
        Launch();
        // Set after the launch and before the request, so that the flow already sees a build
        // without ads.
        ResourceData::Instance().AdsAvailable = false;
        PrivacyManager::AskConsent(false);
        RunFrames(3);
        EXPECT_EQ(IsReleased(), !isFirstStart);
        if (isFirstStart) Press("PrivacyContinue");
        EXPECT_TRUE(IsReleased());
    }
}

TEST_F(Consent, NoIdentifierIsStoredWhenItIsWithheldOrUnavailable) {
    Launch({{"device.limit_ad_tracking", "on"}});
    // Tracking is allowed this time but the lookup throws, so an empty identifier here also shows
    // that the first launch stored none.
    Start({{"device.limit_ad_tracking", "off"}, {"fault.advertising_id", "throw"}});
    EXPECT_EQ(PrivacyManager::GetIDFA(), "");
    EXPECT_TRUE(IsReleased());
}

}  // namespace
