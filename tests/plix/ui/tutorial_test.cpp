/*
 * Walks through the lessons of the first level: two guided finds, the zoom, the hint button and
 * the bar. Each test begins with the guided finds and then leaves the usual path by waiting,
 * winning early or going home. The lessons run on timers, so the waits between the steps are part
 * of what is tested.
 */
#include "on_screen.h"
#include "plix/ui/tutorial/tutorial_manager.h"

namespace Plix {
namespace {

class FirstLevel : public OnScreen {
protected:
    void FollowTheGuidedFinds() {
        Testing::SaveReturningPlayer(0);
        Boot();
        for (const int index : {0, 1}) {
            ASSERT_TRUE(RunUntil([] { return Shown("PointingHand") != nullptr; }));
            // Tries the target after the one pointed at. In the first round target 1 is tapped and
            // the count stays 0; then target 0 counts, and the hand moves on.
            Find(index + 1);
            EXPECT_EQ(Gameplay().GetFoundHOCount(), index) << "only what the hand points at counts";
            RunSeconds(1);
            Find(index);
            RunFrames(2);
        }
        ASSERT_TRUE(RunUntil([] { return Shown("PinchHand") != nullptr; }));
    }
    static bool Says(std::string_view words) {
        return RunUntil([=] { return Contains(TextOf("Bubble/Text"), words); }, 10);
    }
    static void Dismiss() {
        RunSeconds(0.7);
        Tap({540, 2350});
        RunSeconds(0.7);
    }
};

TEST_F(FirstLevel, TheZoomLessonCanBeSkippedByFindingItsTargetAfterTheTimeOut) {
    FollowTheGuidedFinds();
    EXPECT_FALSE(HasEntered(CanvasName::Hint, ButtonName::Hint));
    // Long enough for the zoom lesson to give up, after which target 2 can be found without
    // zooming.
    RunSeconds(9);
    EXPECT_FALSE(TutorialManager::Instance()->isTutorialActive);
    Find(2);
    EXPECT_TRUE(Says("hint button"));
    Dismiss();

    // The hand is still absent after 23 seconds, there after 26 and gone again after 29.
    RunSeconds(23);
    EXPECT_FALSE(Shown("PointingHand"));
    RunSeconds(3);
    EXPECT_TRUE(Shown("PointingHand")) << "an idle player is shown the hint button";
    RunSeconds(3);
    EXPECT_FALSE(Shown("PointingHand"));
    Find(3);
    EXPECT_TRUE(Says("this bar"));
    Dismiss();
    WinAndSettle();
}

TEST_F(FirstLevel, AQuickWinSkipsTheLessonOfTheBar) {
    FollowTheGuidedFinds();
    RunSeconds(1);
    Find(2);
    ASSERT_TRUE(Says("hint button"));
    Dismiss();
    // Earlier lessons have opened this panel too, so the count is compared with itself and not
    // with 0.
    const int highlights = Logged("Panel opened: Tutorial");
    WinAndSettle();
    EXPECT_EQ(Logged("Panel opened: Tutorial"), highlights);
}

TEST_F(FirstLevel, LeavingItStartsTheLessonAfresh) {
    FollowTheGuidedFinds();
    RunSeconds(1);
    Find(2);
    ASSERT_TRUE(Says("hint button"));
    Dismiss();
    LeaveLevel();
    StartLevel();
    ASSERT_TRUE(RunUntil([] { return Shown("PointingHand") != nullptr; }, 5));
    EXPECT_EQ(Gameplay().GetFoundHOCount(), 0);
    EXPECT_EQ(Gameplay().hintIndex, 0);
}

}  // namespace
}  // namespace Plix
