/*
 * Checks interstitial and rewarded ads from the first load to the answer the caller gets: which
 * code refuses a show, how failed loads are retried, when a reward is paid and which mediation
 * module is in use. Each show passes a callback that adds its result to a list in the fixture,
 * while the journal keeps the calls into the simulated SDK and the events sent. Settings steer how
 * the SDK answers and can change between two steps. The lengths given to RunSeconds are chosen
 * around retry delays and cooldowns, so changing one can move a check to the wrong side of a
 * limit.
 */
#include "brenic/core/tracking/app_pause_tracker.h"
#include "brenic/core/tracking/session_tracker.h"
#include "brenic/monetization/ad_callbacks.h"
#include "brenic/monetization/controllers/inter_config.h"
#include "engine/core/settings.h"
#include "engine/runtime/application.h"
#include "engine/scene/scenes.h"
#include "support/running_ads.h"

namespace {

using namespace Engine;
using namespace Kleb::Brenic;
using namespace Kleb::Brenic::Monetization;
using testing::ElementsAre;
using testing::IsEmpty;
using Attempt = AdAttemptResult;
using Reward = RewardedAttemptResult;

const std::string kFirstUnit = "android-interstitial-2";
const std::string kSecondUnit = "android-interstitial-3";

// Collects the answers to the shows in the order they arrive. The lists run on through a whole
// test, so an extra or repeated answer makes an ElementsAre check fail; tests that loop clear them
// first.
class FullscreenAds : public Testing::RunningAds {
protected:
    void ShowInterstitial() {
        Ads::Interstitial().Show("level_end", [this](Attempt result) { attempts.push_back(result); });
    }

    // Goes through RewardedInter, which plays a rewarded video or, when none is loaded, an
    // interstitial in its place.
    void ShowRewarded() {
        Ads::RewardedInter().Show("hint", [this](Reward result) { rewards.push_back(result); });
    }

    static Attempt CanShow() { return Ads::Interstitial().CanShow(); }

    // Returns the values in the order they were set. The journal runs on across starts, so values
    // from earlier starts in the same test are included.
    std::vector<std::string> RewardedExtras(const std::string& key) const {
        std::vector<std::string> values;
        for (const auto& call : Journal("mediation", "setRewardedExtraParameter")) {
            if (call["key"] == key) values.push_back(call["value"]);
        }
        return values;
    }

    std::vector<Attempt> attempts;
    std::vector<Reward> rewards;
};

TEST_F(FullscreenAds, AnInterstitialPausesTheGameIsReportedAndStartsTheCooldown) {
    Start();
    const float playedBefore = SessionTracker::SessionLength();
    ShowInterstitial();
    RunSeconds(20);
    EXPECT_TRUE(Application::IsPaused());
    // The caller is answered when the ad closes, not when it opens.
    EXPECT_THAT(attempts, IsEmpty());
    Press("AdClose");
    EXPECT_FALSE(AppPauseTracker::IsPaused());
    RunSeconds(2);
    EXPECT_LT(SessionTracker::SessionLength() - playedBefore, 5) << "the ad is no play time";

    ShowInterstitial();
    EXPECT_THAT(attempts, ElementsAre(Attempt::Success, Attempt::Cooldown));
    EXPECT_THAT(Column(Events("Inter_Attempt"), "status"), ElementsAre(1, -92));
    EXPECT_THAT(Column(Events("Inter_Impression"), "screen"), ElementsAre("level_end"));
    EXPECT_THAT(Column(Events("Ad_Revenue"), "ad_format"), ElementsAre("Fullscreen"));
    // One impression at a price of 12 per thousand is worth 12 / 1000 = 0.012.
    EXPECT_THAT(Column(Events("Ad_Revenue"), "value"), ElementsAre(0.012));
    UserData::SetProgress(60);
    // The cooldown runs from the opening of the ad, not from its close. The 20 s it was open, the
    // 2 s after it and these 95 s make 117, still short of 120; five more make 122.
    RunSeconds(95);
    EXPECT_EQ(CanShow(), Attempt::Cooldown) << "the shipped 120 s hold at every level";
    RunSeconds(5);
    EXPECT_EQ(CanShow(), Attempt::Success);
}

TEST_F(FullscreenAds, TheCooldownStepsWithProgressDownToItsMinimum) {
    const Monetization::Internal::InterConfig config{
        .defaultInterval = 60, .intervalChange = -10, .intervalChangeLevelPeriod = 5, .minimumInterval = 30};
    // The interval drops by 10 for each full 5 levels: progress 14 holds two of them, so 60 - 20 =
    // 40. At 100 the sum would be 60 - 200, and the minimum of 30 takes over.
    for (const auto& [progress, seconds] : {std::pair{4, 60}, {5, 50}, {14, 40}, {100, 30}}) {
        EXPECT_EQ(config.CooldownAt(progress), seconds) << progress;
    }
}

TEST_F(FullscreenAds, TheFirstSessionCanBeSpared) {
    Launch({{"remote.BRX_interstitial_interval", R"({"first_session_skip":true})"}});
    Start();
    ShowInterstitial();
    EXPECT_THAT(attempts, ElementsAre(Attempt::SessionLimit));
    // An hour away opens the second session, to which the skip no longer applies.
    Start({}, 10, 3600);
    EXPECT_EQ(CanShow(), Attempt::Success);
}

TEST_F(FullscreenAds, AnInterstitialCanBePreparedFarBelowItsLevel) {
    Start({}, 1);
    EXPECT_FALSE(Ads::Interstitial().IsReady());
    Ads::PrepareForLowLevelInterstitial();
    RunSeconds(1);
    // Preparing lifts the level limit for loading only. Showing keeps its own limit until the
    // caller lowers it, as the next line does with MinimumLevel.
    EXPECT_EQ(CanShow(), Attempt::LowLevel);
    EXPECT_EQ(Ads::Interstitial().CanShow({.MinimumLevel = 0}), Attempt::Success);
}

TEST_F(FullscreenAds, EachConditionRefusesWithItsOwnCode) {
    // The steps clear one obstacle at a time, so each check meets the next refusal in line.
    // Changing their order changes the codes.
    Start(
        {{"remote.BRX_interstitial_interval", R"({"level_interval":9})"}, {"fault.mediation.loadInterstitial", "fail"}},
        6);
    EXPECT_EQ(CanShow(), Attempt::LowLevel);
    EXPECT_THAT(Mediation("loadInterstitial"), IsEmpty());
    UserData::SetProgress(7);
    EXPECT_EQ(CanShow(), Attempt::LowLevel);
    EXPECT_EQ(Mediation("loadInterstitial").size(), 1u) << "loading begins one level early";
    UserData::SetProgress(8);
    // The level limit is passed here, but with nothing shown yet 8 levels fall short of
    // level_interval 9; progress 9 meets it.
    EXPECT_EQ(CanShow(), Attempt::LevelCooldown);
    UserData::SetProgress(9);
    EXPECT_EQ(CanShow(), Attempt::NoFillFirstRequest);

    Settings::Set("fault.mediation.loadInterstitial", "none");
    RunSeconds(1);
    // The loaded ad has a price of 12, just under the 13 asked for.
    EXPECT_EQ(Ads::Interstitial().CanShow({.MinimumEcpm = 13}), Attempt::LowEcpm);
    Settings::Set("network", "off");
    RunSeconds(6);
    EXPECT_EQ(CanShow(), Attempt::NoConnectionWithFill);
    // The network is still off, so this also shows that NoAds is answered ahead of the missing
    // connection.
    UserData::SetNoAds();
    EXPECT_EQ(CanShow(), Attempt::NoAds);
}

TEST_F(FullscreenAds, NoFillRotatesTheUnitsAndBacksOffAfterEachRound) {
    Start({{"mediation.no_fill", kFirstUnit + "," + kSecondUnit}});
    // Both units fail at once, then the rounds pause: the second falls at about 7 s and the third
    // at about 7 + 9 = 16 s. The checks at 6 and 15 s lie just before a round, and the show at 17
    // s just after one.
    RunSeconds(6);
    EXPECT_THAT(Mediation("loadInterstitial"), ElementsAre(kFirstUnit, kSecondUnit));
    RunSeconds(9);
    EXPECT_EQ(Mediation("loadInterstitial").size(), 4u) << "7 s after the first round, and 9 s after the second";

    Settings::Set("mediation.no_fill", kFirstUnit);
    RunSeconds(2);
    ShowInterstitial();
    EXPECT_THAT(Mediation("showInterstitial"), ElementsAre(kSecondUnit));
    EXPECT_THAT(Mediation("setInterstitialLocalExtraParameter"), ElementsAre(kSecondUnit));
}

TEST_F(FullscreenAds, AFailedPreBidIsPassedOnAndTheAdLoadsWithoutIt) {
    Start({{"fault.pre_bid.loadVideo", "fail"}});
    RunSeconds(2);
    // Only the pre-bid for the video fails, so the rewarded ad carries the error while the banner
    // still carries a response.
    EXPECT_THAT(Mediation("setRewardedLocalExtraParameter", "key"), ElementsAre("amazon_ad_error"));
    EXPECT_THAT(Mediation("setBannerLocalExtraParameter", "key"), ElementsAre("amazon_ad_response"));
    EXPECT_TRUE(Ads::RewardedVideo().IsReady());
}

TEST_F(FullscreenAds, ADisplayFailureTriesTheOtherReadyUnitOnce) {
    Start({{"mediation.no_fill", kFirstUnit}, {"fault.mediation.showInterstitial", "fail"}});
    // Coming back online asks for an ad again, which fills the first unit too.
    Settings::Set("mediation.no_fill", "");
    for (const char* network : {"off", "on"}) {
        Settings::Set("network", network);
        RunSeconds(6);
    }
    ShowInterstitial();
    RunSeconds(1);
    // The fault hits both units. The second try is the last one, and the caller hears a single
    // FailedToPlay for the two.
    EXPECT_THAT(Mediation("showInterstitial"), ElementsAre(kFirstUnit, kSecondUnit));
    EXPECT_THAT(attempts, ElementsAre(Attempt::FailedToPlay));
    EXPECT_FALSE(AppPauseTracker::IsPaused());
}

TEST_F(FullscreenAds, ARetryThatFallsDueWhileInactiveDoesNotBlockLaterLoads) {
    Start({{"fault.mediation.loadInterstitial", "fail"}});
    Ads::Interstitial().Deactivate();
    Settings::Set("fault.mediation.loadInterstitial", "none");
    RunSeconds(10);
    // The two loads are the first round over both units. The retry due after about 7 s passes
    // while the ads are inactive and adds none, and Activate must still be able to load
    // afterwards.
    EXPECT_EQ(Mediation("loadInterstitial").size(), 2u);
    Ads::Interstitial().Activate();
    RunSeconds(1);
    EXPECT_GT(Ads::Interstitial().LoadedAdEcpm(), 0);
}

TEST_F(FullscreenAds, OnlyALongAbsenceBringsABackgroundInterstitial) {
    Start({{"remote.BRX_background_interstitial",
            R"({"required_time":60,"maximum_required_time":60,"restrictions":["Menu"]})"}});
    // Three quarters of the required minute is enough. The frames around the absence run on the real clock and add to
    // it, so the two lengths keep well clear of the line.
    for (const int seconds : {40, 50}) {
        Background(seconds);
        RunSeconds(1);
        EXPECT_EQ(Shown("SampleAd") != nullptr, seconds > 45);
    }
    Press("AdClose");
    Scenes::Load("Menu");
    RunSeconds(5);
    Background(100);
    RunSeconds(1);
    // The absence of 40 s leaves no attempt at all, the one of 50 s gives 1. On Menu 100 s would
    // be long enough, but the scene is restricted and the attempt is refused with -81.
    EXPECT_THAT(Column(Events("Inter_Attempt"), "status"), ElementsAre(1, -81));
}

TEST_F(FullscreenAds, AWatchedAdPaysOnceAndASkippedOneNever) {
    // The order field says when the reward notice comes in relation to the close. The rows share
    // one start and must keep their sequence, because the late notice of the fourth show falls
    // into the fifth.
    const struct {
        const char* order;
        const char* button;
        Reward expected;
    } kShows[] = {
        {"before_close", "AdClose", Reward::Success},
        {"after_close", "AdClose", Reward::Success},
        {"before_close", "AdSkip", Reward::Aborted},
        {"late", "AdClose", Reward::Aborted},
        // The notice that came too late for the last ad must not pay for this one.
        {"before_close", "AdSkip", Reward::Aborted},
        {"before_close", "AdClose", Reward::Success},
    };
    Start();
    for (const auto& [order, button, expected] : kShows) {
        Settings::Set("mediation.reward", order);
        rewards.clear();
        ShowRewarded();
        Press(button);
        // A close without a reward is not answered as Aborted at once, since the notice may still
        // follow, as in the after_close row. The wait covers that delay.
        RunSeconds(3);
        EXPECT_THAT(rewards, ElementsAre(expected)) << order << ", " << button;
    }
}

TEST_F(FullscreenAds, ARewardWithoutACloseDoesNotPayButTheNextAdLoadsAndPlays) {
    // The stale notice pays neither for the next ad that is watched nor for one that is skipped.
    for (const auto& [button, expected] : {std::pair{"AdClose", Reward::Success}, {"AdSkip", Reward::Aborted}}) {
        rewards.clear();
        Start({{"mediation.reward", "without_close"}});
        // The second pass finds the loads of the first still in the journal, so the count is taken
        // relative to this point.
        const std::size_t loadsBefore = Mediation("loadRewarded").size();
        ShowRewarded();
        Press("AdClose");
        RunSeconds(3);
        // Without a close the first caller gets no answer, and the second show must not bring one
        // either: the list then holds just the second result.
        EXPECT_THAT(rewards, IsEmpty());
        EXPECT_TRUE(Ads::RewardedVideo().IsReady()) << "the notice asked for the next ad";

        Settings::Set("mediation.reward", "before_close");
        ShowRewarded();
        Press(button);
        RunSeconds(2);
        EXPECT_THAT(rewards, ElementsAre(expected)) << button;
        EXPECT_FALSE(AppPauseTracker::IsPaused());
        EXPECT_EQ(Mediation("loadRewarded").size(), loadsBefore + 2) << "one load after each ad";
    }
}

TEST_F(FullscreenAds, AShowThatThrowsFailsToPlayAtOnceAndFreesTheGame) {
    Start({{"fault.mediation.showInterstitial", "throw"}, {"fault.mediation.showRewarded", "throw"}});
    ShowInterstitial();
    ShowRewarded();
    EXPECT_THAT(attempts, ElementsAre(Attempt::FailedToPlay));
    EXPECT_THAT(rewards, ElementsAre(Reward::FailedToPlay));
    EXPECT_FALSE(AppPauseTracker::IsPaused());
    // The attempt is logged as 1 because an ad was ready, and the throw then adds -80.
    EXPECT_THAT(Column(Events("Inter_Attempt"), "status"), ElementsAre(1, -80));
    EXPECT_EQ(Mediation("loadInterstitial").size(), 1u) << "no second load while the ad is still there";
    EXPECT_EQ(Mediation("loadRewarded").size(), 1u);

    Settings::Set("fault.mediation.showRewarded", "none");
    ShowRewarded();
    Press("AdClose");
    RunSeconds(1);
    EXPECT_THAT(rewards, ElementsAre(Reward::FailedToPlay, Reward::Success)) << "the ad was still there to play";
}

TEST_F(FullscreenAds, AShowThatSpendsItsAdAndThrowsAsksForTheNextOne) {
    // In the test above the ad outlives the throw and no new load follows. Here the show that
    // throws has used its ad up, so each type must load again, which takes the count from 1 to 2.
    Start({{"fault.mediation.showInterstitial", "throw"},
           {"fault.mediation.showRewarded", "throw"},
           {"mediation.thrown_show", "spends_ad"}});
    ShowInterstitial();
    ShowRewarded();
    EXPECT_THAT(attempts, ElementsAre(Attempt::FailedToPlay));
    EXPECT_THAT(rewards, ElementsAre(Reward::FailedToPlay));
    EXPECT_FALSE(AppPauseTracker::IsPaused());
    EXPECT_EQ(Mediation("loadInterstitial").size(), 2u);
    EXPECT_EQ(Mediation("loadRewarded").size(), 2u);

    Settings::Set("fault.mediation.showRewarded", "none");
    RunSeconds(1);
    EXPECT_TRUE(Ads::Interstitial().IsReady());
    ShowRewarded();
    Press("AdClose");
    RunSeconds(1);
    EXPECT_THAT(rewards, ElementsAre(Reward::FailedToPlay, Reward::Success)) << "the next ad loaded and played";
}

TEST_F(FullscreenAds, ALoadThatThrowsIsAFailedLoadAndIsTriedAgain) {
    Start({{"fault.mediation.loadInterstitial", "throw"}, {"fault.mediation.loadRewarded", "throw"}});
    EXPECT_EQ(CanShow(), Attempt::NoFillFirstRequest);
    Settings::Set("fault.mediation.loadInterstitial", "none");
    Settings::Set("fault.mediation.loadRewarded", "none");
    // Eight seconds cover the pause of about 7 s that follows a failed round of loads.
    RunSeconds(8);
    EXPECT_EQ(CanShow(), Attempt::Success);
    EXPECT_TRUE(Ads::RewardedVideo().IsReady());
}

TEST_F(FullscreenAds, AShowAnswersTheCallerWhoseAbortIsStillPending) {
    Start();
    ShowRewarded();
    Press("AdSkip");
    // After 0.4 s the abort is still held back in case a reward notice follows. A new show settles
    // it at once, so the first caller hears Aborted before the second ad has closed.
    RunSeconds(0.4);
    ShowRewarded();
    EXPECT_THAT(rewards, ElementsAre(Reward::Aborted));
    Press("AdClose");
    RunSeconds(2);
    EXPECT_THAT(rewards, ElementsAre(Reward::Aborted, Reward::Success));
}

TEST_F(FullscreenAds, AnInterstitialStandsInForAMissingVideoEvenWithoutAds) {
    Start({{"fault.mediation.loadRewarded", "fail"}});
    int plainLoads = 0, persistentLoads = 0;
    AdCallbacks::AddRewardedInterAdLoadListener([&](float) { ++plainLoads; });
    AdCallbacks::AddPersistentRewardedInterAdLoadListener([&](float) { ++persistentLoads; });
    // Loading a scene drops the plain listener and keeps the persistent one, which gives the 0 and
    // 1 at the end. Both therefore have to sign up before this line.
    Scenes::Load("Menu");
    // NoAds bars ordinary interstitials, but one played for a reward must still go through.
    UserData::SetNoAds();
    RunFrames(2);

    ShowRewarded();
    Press("AdClose");
    RunSeconds(1);
    EXPECT_THAT(rewards, ElementsAre(Reward::Success));
    EXPECT_THAT(Column(Events("Ad_Revenue"), "ad_format"), ElementsAre("RewardedInter"));
    EXPECT_EQ(Ads::Interstitial().CanShow({.IgnoreNoAds = true}), Attempt::Success) << "no cooldown was started";
    EXPECT_EQ(std::pair(plainLoads, persistentLoads), std::pair(0, 1));
}

TEST_F(FullscreenAds, ThePriceWindowFollowsTheFillsAcrossRestarts) {
    Start({{"remote.BRX_flow_rewarded", R"({"floor_factors":[0.75,0.5]})"}, {"mediation.ecpm.rewarded", "10"}});
    // Loads fail only from here on. The ad already filled at 10 can still be shown, and its price
    // sets the values for the requests after it.
    Settings::Set("fault.mediation.loadRewarded", "fail");
    ShowRewarded();
    Press("AdSkip");
    RunSeconds(18);
    // The steps are 10 * 0.75 = 7.5 and 10 * 0.5 = 5, and with every load failing the value then
    // falls to 0 and stays there.
    EXPECT_THAT(RewardedExtras("jC7Fp"), ElementsAre("0", "7.5", "5", "0", "0"));
    EXPECT_THAT(RewardedExtras("mCv4b"), ElementsAre("5000", "50", "5000"));

    // Starts the app again after the given absence and returns the first mCv4b value set since.
    // The price passed in is what the loads of this start are filled at, so it shows up only in
    // the result of a later call.
    const auto firstCeilingAfter = [this](double secondsAway, const char* ecpm) {
        const std::size_t earlier = RewardedExtras("mCv4b").size();
        Start({{"fault.mediation.loadRewarded", "none"}, {"mediation.ecpm.rewarded", ecpm}}, 10, secondsAway);
        return RewardedExtras("mCv4b").at(earlier);
    };
    // Each result is five times a price: 5 * 10 = 50 from the first fill, 5 * 30 = 150 from the
    // latest one and 5 * 20 = 100 from the average. The three calls build on each other and cannot
    // be reordered.
    EXPECT_EQ(firstCeilingAfter(3 * 3600, "30"), "50") << "a new play session starts from the history";
    EXPECT_EQ(firstCeilingAfter(1800, "20"), "150") << "the same one goes on where it was";
    EXPECT_EQ(firstCeilingAfter(3 * 3600, "20"), "100") << "the average of 10 and 30";
}

TEST_F(FullscreenAds, TheModuleIsChosenByRemoteValueOrAdminAndFallsBack) {
    const auto chosen = [] { return Prefs::GetString(Ads::LATEST_MEDIATIONS_KEY, "max,max,max"); };
    Launch({{"remote.BRX_active_mediations", R"({"banner":"MAX","interstitial":"placeholder","rewarded":""})"},
            {"mediation.waterfall_test", "B"}});
    Start();
    // MAX is accepted in capitals, while placeholder and the empty text from the remote value both
    // end as max.
    EXPECT_EQ(chosen(), "max,max,max");
    EXPECT_EQ(Journal("mediation", "initializeSdk").size(), 1u);

    // The admin's choice goes before the remote value and, unlike it, can select the placeholder.
    Prefs::SetString("Brenic.Admin.ForceMediation", R"({"Banner":"MAX","Inter":"placeholder","Rewarded":"max"})");
    Start();
    EXPECT_EQ(chosen(), "max,placeholder,max");
    EXPECT_EQ(Events("waterfall_test").size(), 3u) << "once for each type, ever";

    Start({{"sdk.mediation", "off"}});
    Start();
    // The first entry is the admin's choice, the second the fallback with the SDK off. The last
    // start changes nothing and adds no entry.
    EXPECT_THAT(Column(Events("mediation_changed"), "new"),
                ElementsAre("max,placeholder,max", "placeholder,placeholder,placeholder"));
    ShowRewarded();
    EXPECT_THAT(rewards, ElementsAre(Reward::NotReady));
}

}  // namespace
