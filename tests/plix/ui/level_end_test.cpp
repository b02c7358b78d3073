/*
 * Wins levels and follows what happens until the play button arrives: the progress bar, the
 * rating, the chest and the verdict on the level. These come in sequence, and the button enters
 * last, so the tests wait for it to learn that the sequence is over. Leaving the level breaks the
 * sequence off.
 */
#include "on_screen.h"

namespace Plix {
namespace {

class LevelEnd : public OnScreen {
protected:
    static constexpr int kBeforeAChest = 2;

    // Has to be called in place of Play, because the levels at which the rating is due are set
    // with the start.
    void PlayWithRatingDue() {
        UserData::RateUsShown.Set(false);
        Play({{"remote.PLIX_first_session_rate_us_level", "0"}, {"remote.PLIX_rate_us_level", "1"}});
    }
    static bool ButtonsCome() {
        return RunUntil([] { return HasEntered(CanvasName::RegularLevelEnd, ButtonName::RegularPlay); }, 10);
    }
};

TEST_F(LevelEnd, ThePlayButtonCannotBeHitBeforeItComes) {
    Play();
    Win();
    // The upper edge of the button lies below the bottom of the screen, so no tap can reach it
    // yet.
    EXPECT_LT(ScreenRectOf(Shown("RegularPlay")).max.y, 0);
    EXPECT_EQ(TextOf("Headline"), "Level 4 completed!");
    EXPECT_EQ(TextOf("Bar/Text"), "0/5");
    ASSERT_TRUE(ButtonsCome());
    EXPECT_EQ(TextOf("Bar/Text"), "1/5");
    StartLevel();
    EXPECT_FALSE(Shown("Duplicated Level"));
}

TEST_F(LevelEnd, TheRatingWaitsForTheSettingsAndFiveStarsReachTheStore) {
    PlayWithRatingDue();
    Win();
    PressBack();
    // Long enough for the rating to appear, had it not waited for the open settings.
    RunSeconds(5);
    EXPECT_EQ(UI().GetActivePopup(), PopupName::Settings);
    Press("Continue");
    ASSERT_TRUE(SettlesOn(PopupName::RateUs));
    EXPECT_FALSE(HasEntered(CanvasName::RegularLevelEnd, ButtonName::RegularPlay));

    // The finger moves on past the last star, close to the right edge, and the rating follows it
    // from one star to five.
    Act(App::Gestures::Drag(MiddleOf("Star1"), {1075, MiddleOf("Star1").y}, 0.5f));
    Press("Rate");
    ASSERT_TRUE(RunUntil([] { return Shown("ReviewSubmit") != nullptr; }));
    EXPECT_EQ(UserData::UserRate(), 5);
    RunSeconds(1);
    TapObject("ReviewNotNow");
    EXPECT_TRUE(ButtonsCome());
}

TEST_F(LevelEnd, FewerStarsAreOnlyStored) {
    PlayWithRatingDue();
    Win();
    ASSERT_TRUE(SettlesOn(PopupName::RateUs));
    TapObject("Star5");
    // The later tap replaces the earlier one, and going back instead of pressing Rate still stores
    // it. No review is requested for four stars.
    TapObject("Star4");
    PressBack();
    EXPECT_TRUE(ButtonsCome());
    EXPECT_EQ(UserData::UserRate(), 4);
    EXPECT_THAT(Journal("review"), testing::IsEmpty());
}

TEST_F(LevelEnd, GoingHomeCancelsTheChestAndLeavesItOwed) {
    Testing::SaveReturningPlayer(kBeforeAChest);
    PlayWithRatingDue();
    Win();
    LeaveLevel();
    // A sequence that had survived leaving the level would open the rewards in this time.
    RunSeconds(5);
    EXPECT_EQ(Logged("Panel opened: Rewards"), 0);
    EXPECT_GT(UserData::IsThereOwe(), 0);
    EXPECT_TRUE(HasEntered(CanvasName::MainMenu, ButtonName::Owe));
    EXPECT_FALSE(UserData::RateUsShown());
}

TEST_F(LevelEnd, TakesOneVerdictForEachLevel) {
    Play();
    WinAndSettle();
    for (const char* name : {"Dislike", "Like", "Dislike"}) Press(name);
    // The sum shows that one press was taken. The last check tells which: had it been the Like,
    // the count there would be 2.
    EXPECT_EQ(Logged("Button Clicked: Dislike") + Logged("Button Clicked: Like"), 1);
    StartLevel();
    WinAndSettle();
    Press("Like");
    EXPECT_EQ(Logged("Button Clicked: Like"), 1);
}

}  // namespace
}  // namespace Plix
