/*
 * Drives rewarded ads, interstitials and banners through a sample ad service and checks what they
 * do to time, sound, input and rewards. Most tests follow one path: play, wait until a rewarded ad
 * is ready, ask for it by a button press or directly through the controller, close it and let some
 * seconds run. The waits matter, because loading, closing and paying happen over later frames.
 * Settings named "fault." and "mediation." make the service fail, hang or report events in another
 * order.
 */
#include <gmock/gmock.h>

#include "brenic/core/user_data.h"
#include "engine/audio/audio.h"
#include "engine/runtime/device.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/gameplay/playing_game.h"
#include "plix/services/game_data.h"
#include "plix/services/sdk/ad_controller.h"
#include "plix/services/timer.h"
#include "plix/ui/ui_manager.h"

namespace Plix {
namespace {

class Advertising : public PlayingGame {
protected:
    Advertising() {
        Settings::Set("permission.notifications", "denied");
        UserData::TurnOffAds.Set(false);
    }

    static AdController& Ads() { return *AdController::Instance(); }

    static void AwaitRewardedAd() {
        // A failed ASSERT leaves this helper but not the calling test, which then continues
        // without a ready ad.
        ASSERT_TRUE(RunUntil([] { return AdController::GlobalRewardedStatus() == GlobalRewardedStatus::Ready; }));
    }

    static void LoseLevel() {
        while (Gameplay().GetCurrentHealth() > 0) Miss();
        // The level does not fail in the same call that takes the last life, so the status has to
        // be awaited.
        AwaitStatus(GameStatus::LevelFail);
    }
};

TEST_F(Advertising, ARewardedAdFreezesTheGameAndPaysOnce) {
    // Without hints in the start pack, pressing Hint leads to an ad instead of using up a hint.
    Play({{"remote.PLIX_start_pack_hint_amount", "0"}});
    AwaitRewardedAd();
    Press("Hint");
    ASSERT_TRUE(RunUntil([] { return Shown("SampleAd"); }));
    RunFrames(2);
    // Read while the ad is open, so that the 20 seconds that follow can be told apart from play.
    const float played = Timer::GetTime(TimeName::LevelPlayTime, false);
    RunSeconds(20);
    EXPECT_EQ(Time::TimeScale(), 0);
    EXPECT_TRUE(Audio::IsPaused());

    TapObject("AdClose");
    RunSeconds(2);
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_FALSE(Audio::IsPaused());
    // The two timers share out the time: the 20 seconds of the ad go to the hold timer, and level
    // play gains just the 2 seconds after the close.
    EXPECT_NEAR(Timer::GetTime(TimeName::LevelPlayTime, false), played + 2, 0.3);
    EXPECT_NEAR(Timer::GetTime(TimeName::LevelAppHoldOrAdTime, false), 20, 0.3);
    EXPECT_TRUE(Gameplay().IsHintActive());
    // The extra wait gives a second payment time to arrive; the count and the log must still show
    // one.
    RunSeconds(10);
    EXPECT_EQ(UserData::RegularRewardedCount(), 1);
    EXPECT_EQ(Logged("Rewarded callback: "), 1);
}

TEST_F(Advertising, InTheEditorTheSdksNoticesFreezeTheGame) {
    Play();
    AwaitRewardedAd();
    // The controller is off while the platform changes, so everything it does on being enabled
    // already sees the editor.
    Ads().SetEnabled(false);
    Device::Get().platform = RuntimePlatform::Editor;
    Ads().SetEnabled(true);
    Ads().ShowRewarded(ButtonName::Hint);
    RunSeconds(2);
    EXPECT_EQ(Time::TimeScale(), 0);
    TapObject("AdClose");
    RunSeconds(2);
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_EQ(UserData::RegularRewardedCount(), 1);
}

TEST_F(Advertising, AnSdkThatNeverAnswersFreesInputAfterFiveSeconds) {
    Play({{"fault.mediation.showRewarded", "hang"}});
    AwaitRewardedAd();
    std::vector<RewardedAttemptResult> answers;
    Ads().ShowRewarded(ButtonName::Hint, [&](RewardedAttemptResult result) { answers.push_back(result); });
    RunSeconds(4.9);
    // Both locks must still hold at 4.9 seconds, hence the "or" inside EXPECT_FALSE. At 5.1
    // seconds both must be open, hence the "and" inside EXPECT_TRUE.
    EXPECT_FALSE(UIButton::IsAnyButtonClickable() || Gameplay().canClick);
    RunSeconds(0.2);
    EXPECT_TRUE(UIButton::IsAnyButtonClickable() && Gameplay().canClick);
    // The caller gets one answer, Aborted, and no reward is counted.
    EXPECT_THAT(answers, testing::ElementsAre(RewardedAttemptResult::Aborted));
    EXPECT_EQ(UserData::RegularRewardedCount(), 0);
}

TEST_F(Advertising, AWatchedAdPaysOnceItsRewardAndItsCloseHaveBothCome) {
    Play();
    // The reward may come before or after the close and pays once either way. In the third case
    // the close is not reported, so nothing is paid, yet time and input must still be released.
    for (const auto& [order, payments] : {std::pair{"before_close", 1}, {"after_close", 1}, {"without_close", 0}}) {
        Settings::Set("mediation.reward", order);
        AwaitRewardedAd();
        const int before = UserData::RegularRewardedCount();
        Ads().ShowRewarded(ButtonName::Hint);
        RunFrames(2);
        TapObject("AdClose");
        RunSeconds(8);
        EXPECT_EQ(UserData::RegularRewardedCount() - before, payments) << order;
        // An active hint is used up by finding a target, so that the next round can grant another.
        // The count of earlier payments serves as the target's index: 0 in the first round and 1
        // in the second, so no target is picked twice.
        if (Gameplay().IsHintActive()) Find(before);
        RunSeconds(2);
        EXPECT_EQ(Time::TimeScale(), 1) << order;
        EXPECT_TRUE(UIButton::IsAnyButtonClickable() && Gameplay().canClick) << order;
    }
}

TEST_F(Advertising, TheRewardGoesToTheButtonThatAskedWhateverWasAskedSince) {
    Play();
    AwaitRewardedAd();
    Ads().ShowRewarded(ButtonName::Hint);
    // Asks on behalf of another button while the rewarded ad is still pending. This must not
    // overwrite the button that the reward belongs to.
    Ads().ShowInter(ButtonName::Home);
    TapObject("AdClose");
    RunSeconds(2);
    EXPECT_EQ(UserData::RegularRewardedCount(), 1);
}

TEST_F(Advertising, AnAdThatLoadsLateStillBuysThreeLives) {
    // Interstitials keep failing to the end of the test; loading is restored below for rewarded
    // ads alone.
    Play({{"fault.mediation.loadRewarded", "fail"}, {"fault.mediation.loadInterstitial", "fail"}});
    LoseLevel();
    Press("Get3Lives");
    ASSERT_TRUE(RunUntil([] { return UIManager::Instance()->GetActivePopup() == PopupName::AdLoading; }));
    Settings::Set("fault.mediation.loadRewarded", "none");
    ASSERT_TRUE(RunUntil([] { return UIManager::Instance()->GetActivePopup() == PopupName::Fail; }, 120));

    AwaitRewardedAd();
    // The late ad does not pay by itself. The game has gone back to the Fail popup, and the player
    // has to press again.
    Press("Get3Lives");
    TapObject("AdClose");
    AwaitStatus(GameStatus::Gameplay);
    EXPECT_EQ(Gameplay().GetCurrentHealth(), 3);
}

TEST_F(Advertising, AnAdDoublesAChest) {
    // Both chest entries hold the same values, so it does not matter which one applies. Three
    // hints times the multiplier 2 make the 6 expected at the end.
    Play({{"remote.PLIX_chest_interval", R"({"chestIntervals":[4,4],"loopIntervalCount":1})"},
          {"remote.PLIX_chest_hint_amounts", R"({"hintAmounts":[3,3]})"},
          {"remote.PLIX_reward_multiplier", "2"}});
    const int before = UserData::GetHintAmount();
    Win();
    AwaitRewardedAd();
    Press("ClaimX2");
    TapObject("AdClose");
    RunSeconds(10);
    EXPECT_EQ(UserData::GetHintAmount(), before + 6);
}

TEST_F(Advertising, TheBannerRuleDependsOnTheAreaTheRemoteValueAndTheLevel) {
    Boot({{"remote.BRX_banner_min_level", "3"}});
    // A letter for each area: shown, hidden, or left alone.
    const auto apply = [&](int rule) {
        GameData::Values().PLIX_banner_show = rule;
        std::string outcome;
        for (int area = 0; area < 4; ++area) {
            // Earlier lines must go first, or a request from the previous area would be counted
            // for this one.
            consoleLines.clear();
            Ads().ControlBanner(static_cast<BannerActionAreas>(area));
            outcome += Logged("Banner show requested") ? 's' : Logged("Banner hide requested") ? 'h' : '-';
        }
        return outcome;
    };
    // Each text lists areas 0 to 3 in order: "hshh" means shown in area 1 and hidden in the other
    // three. Area 1 is shown under all four rules tried here.
    EXPECT_EQ(apply(0), "hshh");
    EXPECT_EQ(apply(1), "hs--");
    EXPECT_EQ(apply(2), "ss--");
    EXPECT_EQ(apply(-1), "-s--");
    EXPECT_THROW(Ads().ControlBanner(static_cast<BannerActionAreas>(4)), std::out_of_range);
    // Level 2 is below the minimum of 3, so no area is touched, even under rule 0, which acted on
    // all four before. This comes last because it silences the rule for every later call.
    UserData::RegularLevel.Set(2);
    EXPECT_EQ(apply(0), "----");
}

TEST_F(Advertising, TheButtonsLiftAboveABannerThatNeedsMoreRoomAndComeDownWithNoAds) {
    Play({{"safe_area", "0,0,0,130"}, {"remote.BRX_banner_min_level", "0"}});
    const float resting = ScreenRectOf(Shown("Hint")).min.y;
    Kleb::Brenic::Core::UserData::SetProgress(10);
    ASSERT_TRUE(RunUntil([] { return Shown("SampleBanner"); }));
    const float bannerTop = ScreenRectOf(Shown("SampleBanner")).max.y;
    // Checks the premise: the banner reaches above the button's resting place, so without a lift
    // the two would overlap.
    EXPECT_GT(bannerTop, resting);
    for (const char* name : {"Hint", "ItemHolder/Counter"})
        EXPECT_GT(ScreenRectOf(Shown(name)).min.y, bannerTop) << name;

    Kleb::Brenic::Core::UserData::SetNoAds();
    RunFrames(2);
    EXPECT_NEAR(ScreenRectOf(Shown("Hint")).min.y, resting, 0.1);
}

TEST_F(Advertising, TheTagSaysWhereThePlayerWas) {
    Play();
    // A reason is used as the tag when no button is given. With a button, the tag joins the
    // current menu, an open popup if there is one, and the button, so it depends on what is on
    // screen at the call.
    EXPECT_EQ(AdController::AdTag(ButtonName::None, AdReason::None), "NoReason");
    EXPECT_EQ(AdController::AdTag(ButtonName::None, AdReason::RegularLevelFail), "RegularLevelFail");
    EXPECT_EQ(AdController::AdTag(ButtonName::Hint, AdReason::None), "RegularGameplayMenu_HintButton");
    Press("OpenSettings");
    RunSeconds(1);
    EXPECT_EQ(AdController::AdTag(ButtonName::Home, AdReason::None), "RegularGameplayMenu_SettingsPopup_HomeButton");
}

}  // namespace
}  // namespace Plix
