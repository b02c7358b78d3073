/*
 * Plays gestures on a level and checks where the picture ends up. Zooming and dragging move and
 * scale the picture under the camera, so Rig gives its centre and Picture the area it covers in
 * the world, to be compared with the camera's view. A gesture sets off motion that goes on after
 * the fingers lift, which is why tests let time run before they read a position. Several also
 * check the lives, since a gesture must not count as a missed tap.
 */
#include "engine/runtime/device.h"
#include "engine/time/time.h"
#include "playing_game.h"
#include "plix/services/actions.h"
#include "plix/services/game_data.h"

namespace Plix {
namespace {

using App::Gestures::Drag;
using App::Gestures::Pinch;

const Vec2 kMiddle{540, 1360};

class LevelCamera : public PlayingGame {
protected:
    static Vec2 Rig() { return Zoom().zoomTarget->Position(); }
    // The size grows with the zoom around the rig, so at zoom 2 the picture covers twice the
    // level's width and height.
    static Rect Picture() { return Rect::Around(Rig(), Vec2(kLevelWidth, kLevelHeight) * Zoom().GetZoomAmount()); }
    static ZoomAndDragFeatures& Features() { return GameData::Values().PLIX_zoom_and_drag_features; }

    static void ZoomInFully() {
        // Two pinches by 4 ask for far more than the limit, so the zoom ends at its maximum of 2.5
        // whatever a single pinch yields.
        Act(Pinch(kMiddle, 4, 0.5f));
        Act(Pinch(kMiddle, 4, 0.5f));
        RunSeconds(0.5);
    }
};

TEST_F(LevelCamera, AZoomedPictureCanBeDraggedToEveryEdgeAndLeavesNoGap) {
    Play();
    ZoomInFully();
    EXPECT_EQ(Zoom().GetZoomAmount(), 2.5f);

    // The picture fills the screen down to the bar.
    Rect view = Camera::Main()->View();
    // What lies below the unzoomed picture belongs to the bar, so the picture may end at that
    // height without leaving a gap.
    view.min.y = -kLevelHeight / 2;
    for (const int axis : {0, 1}) {
        for (const float way : {1.0f, -1.0f}) {
            Vec2 stroke(0);
            stroke[axis] = 450 * way;
            for (int i = 0; i < 4; ++i) Act(Drag(kMiddle - stroke, kMiddle + stroke, 0.3f));
            RunSeconds(1);
            // A drag towards larger coordinates brings in the picture's lower edge, so min is
            // compared with min, and the opposite drag compares max with max.
            EXPECT_NEAR((way > 0 ? Picture().min : Picture().max)[axis], (way > 0 ? view.min : view.max)[axis], 0.001f);
        }
    }
    EXPECT_EQ(Gameplay().currentHealth, 3);

    Press("FitToScreen");
    RunSeconds(1);
    EXPECT_EQ(Zoom().GetZoomAmount(), 1);
    EXPECT_EQ(Rig(), Vec2(0));
}

TEST_F(LevelCamera, APinchOverThePictureOfAWideScreenZoomsIt) {
    Play({{"screen", "2400x1080"}});
    Act(Pinch(Camera::Main()->WorldToScreen(Rig()), 2, 0.5f));
    RunSeconds(0.5);
    EXPECT_GT(Zoom().GetZoomAmount(), 1);
}

TEST_F(LevelCamera, LooseBoundsAddAMarginOnceZoomedButKeepTheScanLow) {
    // The view is 17.1 wide, and 28.5 high above the bar.
    Boot();
    // At scale 2 the picture is 33 wide, which leaves (33 - 17.1) / 2 = 7.95 each way. In height
    // 48 - 28.5 = 19.5 is split into 7.5 down and 12 up because of the bar. Loose bounds widen
    // this to 10.45 and 14.5, but during a scan the upper bound is only 10.2. A picture narrower
    // than the view stays at 0.
    const struct {
        bool loose, scan;
        float scale;
        Vec2 lower, upper;
    } cases[] = {
        {false, false, 0.8f, {0, 0}, {0, 0}},
        {false, false, 2, {-7.95f, -7.5f}, {7.95f, 12}},
        {true, false, 1, {0, 0}, {0, 0}},
        {true, false, 2, {-10.45f, -14.5f}, {10.45f, 14.5f}},
        {true, true, 2, {-7.95f, -7.5f}, {7.95f, 10.2f}},
    };
    for (const auto& [loose, scan, scale, lower, upper] : cases) {
        Features().IsClampFree = loose;
        EXPECT_LT(Distance(ZoomHandler::ClampPositionBasedOnScale(Vec2(-99), scale, scan), lower), 0.001f);
        EXPECT_LT(Distance(ZoomHandler::ClampPositionBasedOnScale(Vec2(99), scale, scan), upper), 0.001f);
    }
}

TEST_F(LevelCamera, AFlickGlidesOnButAFingerThatRestsFirstDoesNot) {
    Play();
    ZoomInFully();
    for (const bool rests : {true, false}) {
        Input::PressFinger(1, kMiddle);
        for (int frame = 1; frame <= 5; ++frame) {
            RunFrames();
            Input::MoveFinger(1, kMiddle + Vec2(50 * frame, 0));
        }
        // Five still frames before lifting use up the speed of the stroke, while one frame keeps
        // it.
        RunFrames(rests ? 5 : 1);
        const float released = Rig().x;
        Input::LiftFinger(1);
        RunSeconds(1);
        EXPECT_EQ(Rig().x > released + 1, !rests);
        // Even a glide must stop at the edge: the picture's left side may not move into the view.
        EXPECT_LE(Picture().min.x, Camera::Main()->View().min.x + 0.001f);
    }
}

TEST_F(LevelCamera, ATapJustAfterMovingIsForgivenButNotOneDuringAScan) {
    Play();
    Act(Drag(kMiddle, kMiddle + Vec2(300, 0), 0.2f));
    ASSERT_GT(Rig().x, 0) << "the edge gives a little";
    TapWorld(EmptyPoint());
    RunSeconds(1);
    EXPECT_EQ(Rig(), Vec2(0));
    EXPECT_EQ(Gameplay().currentHealth, 3);

    Press("Scan");
    RunSeconds(2);
    // The same kind of miss that was forgiven just after the drag costs a life during a scan, from
    // 3 to 2.
    Gameplay().OnClick({100, 100}, false);
    EXPECT_EQ(Gameplay().currentHealth, 2);
}

TEST_F(LevelCamera, TheScanVisitsEveryCornerAndComesBack) {
    Play();
    int zoomStarts = 0;
    int zoomEnds = 0;
    Actions::OnZoomStart += [&] { ++zoomStarts; };
    Actions::OnZoomEnd += [&] { ++zoomEnds; };
    Press("Scan");
    // The scan has to be under way before isOver is first asked, as it takes a camera that is not
    // scanning for one that has finished.
    RunSeconds(0.1);

    std::vector<int> quadrants;
    const auto isOver = [&] {
        // Bit 0 stands for the left and bit 1 for the upper half, so 0, 1, 3, 2, 0 is a round from
        // lower right over lower left, upper left and upper right back to the start. A corner is
        // noted once per visit, however many frames it lasts.
        const int quadrant = (Rig().x > 0 ? 0 : 1) + (Rig().y > 0 ? 2 : 0);
        const bool inCorner = std::abs(Rig().x) > 7.5f && std::abs(Rig().y) > 7;
        if (inCorner && (quadrants.empty() || quadrants.back() != quadrant)) quadrants.push_back(quadrant);
        return !Zoom().isScanning;
    };
    ASSERT_TRUE(RunUntil(isOver, 60));
    EXPECT_EQ(quadrants, (std::vector{0, 1, 3, 2, 0}));
    EXPECT_EQ(Zoom().GetZoomAmount(), 1);
    EXPECT_EQ(zoomStarts, 1);
    EXPECT_EQ(zoomEnds, 1);
}

TEST_F(LevelCamera, AGlideCutShortByAPauseLeavesTheCameraFree) {
    Play();
    ZoomInFully();
    Zoom().SmoothZoomOut();
    // Opening the settings interrupts the zoom-out halfway. If the camera still held itself busy,
    // the pinches after it would not reach 2.5.
    Press("OpenSettings");
    Press("PopupClose");
    AwaitStatus(GameStatus::Gameplay);

    ZoomInFully();
    EXPECT_EQ(Zoom().GetZoomAmount(), 2.5f);
}

TEST_F(LevelCamera, AHeldFingerZoomsInAndOutWhenThatIsSwitchedOn) {
    Play();
    Features().IsOneFingerZoomActive = true;
    for (const float scale : {2.0f, 1.0f}) {
        // A drag that ends where it began is a finger held still for a second: the first hold
        // zooms to 2, the next back to 1.
        Act(Drag(kMiddle, kMiddle, 1));
        EXPECT_EQ(Zoom().GetZoomAmount(), scale);
    }
    EXPECT_EQ(Gameplay().currentHealth, 3);
}

TEST_F(LevelCamera, InAnEditorBuildTheMouseAndKeysStandInForFingers) {
    Play();
    Device::Get().platform = RuntimePlatform::Editor;
    Find(0);
    EXPECT_EQ(Gameplay().foundIndexes, std::vector{0});

    Act(App::Gestures::PressKey("Z"));
    RunSeconds(0.5);
    EXPECT_GE(Zoom().GetZoomAmount(), 1.2f);
    const Vec2 before = Rig();
    // The drag goes against the side on which the rig already lies, so there is room to move and
    // the change cannot be swallowed by the edge.
    Act(Drag(kMiddle, kMiddle + Vec2(before.x > 0 ? -300 : 300, 0), 0.5f));
    EXPECT_NE(Rig().x, before.x);
    RunSeconds(1);
    Act(App::Gestures::PressKey("X"));
    RunSeconds(0.5);
    EXPECT_EQ(Zoom().GetZoomAmount(), 1);

    Act(App::Gestures::PressKey("H"));
    // Target 0 has been found above, so the hint goes to the next one.
    EXPECT_EQ(Gameplay().hintIndex, 1);
    EXPECT_EQ(Gameplay().currentHealth, 3);
}

TEST_F(LevelCamera, GesturesWhileGameTimeStandsStillLeaveTheRigSound) {
    Play();
    Time::SetTimeScale(0);
    Act(Pinch(kMiddle, 3, 0.2f));
    Act(Drag(kMiddle, kMiddle + Vec2(300, 300), 0.2f));
    Time::SetTimeScale(1);
    RunSeconds(1);
    // With no game time passing, a speed worked out per second could divide by zero. A rig at NaN
    // would equal nothing, so this comparison catches that too.
    EXPECT_EQ(Rig(), Vec2(0));
    EXPECT_EQ(Zoom().GetZoomAmount(), 1);
}

}  // namespace
}  // namespace Plix
