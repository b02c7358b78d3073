/*
 * Checks what a player is paid outside the level itself: chests and the welcome gift after a win,
 * and the tiers of the daily mission. Rewards wins one level to open its panel, while DailyMission
 * fixes the date and time zone at boot and moves the clock. Hints from a chest are first owed and
 * then move to the balance.
 */
#include "engine/time/time.h"
#include "playing_game.h"
#include "plix/gameplay/missions/mission_manager.h"
#include "plix/services/timer.h"
#include "plix/ui/ui_manager.h"

namespace Plix {
namespace {

class Rewards : public PlayingGame {
protected:
    static bool IsPanelOpen() { return UIManager::Instance()->IsPanelOpen(PanelName::Rewards); }
    static void AwaitPanelsEnd() {
        // Waits for the panel to open before waiting for it to close. Otherwise a panel that has
        // not opened yet would count as closed.
        ASSERT_TRUE(RunUntil(IsPanelOpen) && RunUntil([] { return !IsPanelOpen(); }));
    }

    /// Wins the third level, which opens the first chest.
    void OpenChest(const SettingValues& settings) {
        // Replaces the save made by the base constructor, so it must come before the game boots.
        Testing::SaveReturningPlayer(2);
        Play(settings);
        Win();
    }
};

TEST_F(Rewards, ADoubledChestIsOwedWholeAtTheAdsSuccessAndMovesToTheBalanceAsItArrives) {
    UserData::IsThereOwe.Set(5);
    OpenChest({{"remote.PLIX_chest_hint_amounts", R"({"hintAmounts":[4,4]})"}});
    // The 5 owed from before and the chest's 4 make 9, recorded at the win, before any button is
    // pressed.
    EXPECT_EQ(UserData::IsThereOwe(), 9);
    Press("ClaimX2");

    std::vector<std::pair<int, int>> steps{{0, 9}};
    RunUntil([&] {
        const std::pair now(UserData::GetHintAmount(), UserData::IsThereOwe());
        // Keeps only changes, as pairs of hint balance and hints owed.
        if (now != steps.back()) steps.push_back(now);
        return !IsPanelOpen();
    });
    // Doubling adds 4 to the debt at once (13). The 8 hints then arrive as 3, 3 and 2, with
    // balance and debt adding up to 13 at each step. The older debt of 5 is left untouched.
    EXPECT_EQ(steps, (std::vector<std::pair<int, int>>{{0, 9}, {0, 13}, {3, 10}, {6, 7}, {8, 5}}));
    StartLevel();
}

TEST_F(Rewards, AMultiplierBelowOneIsOne) {
    OpenChest({{"remote.PLIX_reward_multiplier", "0"}});
    Press("ClaimX2");
    AwaitPanelsEnd();
    // The chest's own 2 hints: a multiplier of 0 neither wipes them out nor doubles them.
    EXPECT_EQ(UserData::GetHintAmount(), 2);
}

TEST_F(Rewards, AnEmptyChestStillCloses) {
    OpenChest({{"remote.PLIX_chest_hint_amounts", R"({"hintAmounts":[0,0]})"}});
    Press("Rewards/Claim");
    AwaitPanelsEnd();
}

TEST_F(Rewards, TheWelcomeGiftIsPaidInPlaceOfAChestAtItsLevel) {
    // The win takes the player from level 2 to 3, where both the gift and the chest fall due.
    OpenChest({{"remote.PLIX_welcome_gift_level", "3"}, {"remote.PLIX_welcome_gift_hint_amount", "7"}});
    Press("Collect");
    AwaitPanelsEnd();
    EXPECT_EQ(UserData::GetHintAmount(), 7);
    EXPECT_EQ(UserData::IsThereOwe(), 0);
}

TEST_F(Rewards, TheWelcomeGiftWaitsForAnotherPopupToClose) {
    OpenChest({{"remote.PLIX_welcome_gift_level", "3"}});
    ASSERT_TRUE(RunUntil(IsPanelOpen));
    // Opened over the rewards panel. The gift must leave it active for 3 seconds and can be
    // collected only once Back has closed it.
    UIManager::Instance()->OpenPopup(PopupName::Settings);
    RunSeconds(3);
    EXPECT_EQ(UIManager::Instance()->GetActivePopup(), PopupName::Settings);
    PressBack();
    Press("Collect");
    AwaitPanelsEnd();
}

class DailyMission : public PlayingGame {
protected:
    /// On a day whose mission is to complete levels.
    void BootWithMissions() {
        Boot({{"remote.PLIX_mission_active", "3"}, {"time", "2026-02-14T10:30:00Z"}, {"time_zone", "UTC"}});
    }
    static Mission& Today() { return *MissionManager::Instance()->CurrentMission(); }
    static PopupName Popup() { return UIManager::Instance()->GetActivePopup(); }

    static void Reach(int progress) {
        // Progress counts towards a tier only after both steps.
        Today().AddToTemp(progress);
        Today().TempToProgress();
    }
};

TEST_F(DailyMission, ChangesItsKindEveryDayAndForgetsItsProgress) {
    BootWithMissions();
    // Midnight is 13h 30m after the start at 10:30, and the time that passes during boot takes it
    // below the full minute.
    EXPECT_EQ(MissionManager::Instance()->GetTimeLeft(), "13h 29m");
    for (const auto& [type, firstTarget] :
         {std::pair(MissionType::CompleteLevels, 3), {MissionType::Vondrel, 100}, {MissionType::DoStreak, 50}}) {
        EXPECT_EQ(Today().missionType, type);
        EXPECT_EQ(Today().GetRewardTarget(), firstTarget);
        EXPECT_EQ(Today().totalProgress, 0);
        Reach(2);
        Clock::Skip(24 * 3600);
    }
    // Below the level of 3 at which missions become active, there is no mission at all.
    UserData::RegularLevel.Set(2);
    EXPECT_FALSE(MissionManager::Instance()->CurrentMission());
}

TEST_F(DailyMission, TheTimeLeftIsRealOnTheDayThatSummerTimeBegins) {
    // 00:30 UTC is 01:30 in Berlin, where the clock jumps from 2:00 to 3:00 that night. Midnight
    // is thus 21h 30m away and not 22h 30m.
    Boot({{"remote.PLIX_mission_active", "3"}, {"time", "2030-03-31T00:30:00Z"}, {"time_zone", "Europe/Berlin"}});
    EXPECT_EQ(MissionManager::Instance()->GetTimeLeft(), "21h 29m");
}

TEST_F(DailyMission, ThePopupPaysEveryReachedTierBeforeItCanBeClosed) {
    BootWithMissions();
    // 3 + 5 + 7 + 10 + 15 = 40 reaches all five tiers.
    Reach(40);
    Press("SideMission");
    RunSeconds(1);
    // Neither Back nor a tap near the screen's corner may close the popup while tiers are still
    // being paid.
    PressBack();
    Tap({20, 20});
    RunSeconds(1);
    ASSERT_EQ(Popup(), PopupName::Mission);

    ASSERT_TRUE(RunUntil([] { return Shown("Continue") != nullptr; }, 90));
    EXPECT_TRUE(Today().IsCompleted());
    // Tiers one and four pay auto hints, two and five pay hints, and three pays 15 minutes of
    // infinite lives, with 30 seconds allowed for the time spent in the popup.
    EXPECT_EQ(UserData::AutoHintCount(), 9 + 18);
    EXPECT_EQ(UserData::GetHintAmount(), 3 + 6);
    EXPECT_NEAR(UserData::InfiniteHealth(), 15 * 60, 30);
}

TEST_F(DailyMission, MidnightClosesThePopupOnceARunningClaimHasPaid) {
    BootWithMissions();
    // Enough for the tiers of 3 and 5, so a second claim is still open when the day ends.
    Reach(8);
    Press("SideMission");
    ASSERT_TRUE(RunUntil([] { return Shown("MissionRewards/Reward") != nullptr; }));
    const DateTime now = Timer::GetCurrentTime();
    // Leaves 2 seconds to midnight, so the day changes while the first reward is being shown.
    Clock::Skip((now.Date().AddDays(1) - now).TotalSeconds() - 2);

    ASSERT_TRUE(RunUntil([] { return Popup() == PopupName::None; }));
    // The running claim pays its 9 auto hints although its day is over, and the new day's mission
    // is already in place.
    EXPECT_EQ(UserData::AutoHintCount(), 9);
    EXPECT_EQ(Today().missionType, MissionType::Vondrel);
    Press("SideMission");
}

TEST_F(DailyMission, TheDebugKeyGrantsNothingToAPlayer) {
    BootWithMissions();
    // The key press reaches the running game, yet the mission's temporary progress must stay at 0.
    Act(App::Gestures::PressKey("A"));
    EXPECT_EQ(Today().tempProgress, 0);
}

}  // namespace
}  // namespace Plix
