/*
 * Tests the entry and exit of single widgets, built on a canvas of their own inside the booted
 * game. Positions, callbacks and the canvas group's values are read after set times, so the waits
 * bracket the moment at which a movement must end.
 */
#include "engine/ui/node.h"
#include "on_screen.h"

namespace Plix {
namespace {

class Transitions : public OnScreen {
protected:
    static UITransition& Make(Vec2 anchor, Vec2 position, AnimationStyle style = AnimationStyle::Move,
                              UIGroup group = UIGroup::Other) {
        const Node widget = Node::Root("Test").AsCanvas(0).Child("Widget").At(anchor, position.x, position.y);
        widget.Add<CanvasGroup>();
        auto* transition = widget.Add<UITransition>();
        // Style and group are set before Init, so the transition starts with its final
        // configuration.
        transition->animationStyle = style;
        transition->uiGroup = group;
        transition->Init();
        return *transition;
    }
    static float Alpha(const UITransition& transition) { return transition.GetComponent<CanvasGroup>()->alpha; }
};

TEST_F(Transitions, WaitBeyondTheNearestEdge) {
    Boot();
    // A widget waits as far beyond the edge as it rests inside it. From the centre, -400 is 140
    // short of the edge at -540, so it exits to -680; 900 is 300 short of 1200 and exits to 1500.
    // The last two cases have no usable direction or anchor: they stay in place, and each logs one
    // message.
    const struct {
        Vec2 anchor, position, exited;
    } cases[] = {
        {Anchor::kLeft, {100, 5}, {-100, 5}},    {Anchor::kCenter, {-400, 5}, {-680, 5}},
        {Anchor::kRight, {-1000, 5}, {2080, 5}}, {Anchor::kLeft, {1000, 5}, {80, 5}},
        {Anchor::kCenter, {400, 5}, {680, 5}},   {Anchor::kRight, {-100, 5}, {100, 5}},
        {Anchor::kTop, {5, -100}, {5, 100}},     {Anchor::kCenter, {5, 900}, {5, 1500}},
        {Anchor::kBottom, {5, 100}, {5, -100}},  {Anchor::kCenter, {5, -900}, {5, -1500}},
        {Anchor::kCenter, {5, 5}, {5, 5}},       {{0.1f, 0.5f}, {5, 5}, {5, 5}},
    };
    for (const auto& [anchor, position, exited] : cases) {
        UITransition& transition = Make(anchor, position);
        transition.ShowAsExited();
        EXPECT_EQ(transition.Object()->anchoredPosition, exited) << position.x << ", " << position.y;
    }
    EXPECT_EQ(Logged("Invalid transition direction for: Widget"), 1);
    EXPECT_EQ(Logged("Invalid anchorMin.x for: Widget"), 1);
}

TEST_F(Transitions, TheMultiplierStretchesOnlyTheEntry) {
    Boot({{"screen", "1080x1920"}});
    UITransition& transition = Make(Anchor::kTop, {0, -200}, AnimationStyle::Move, UIGroup::Top);
    int calls = 0;
    transition.Enter(2, {}, [&] { ++calls; });
    // With a multiplier of 2 the entry ends between 0.7 and 0.85 seconds. The exit below takes
    // none and is over within 0.45.
    RunSeconds(0.7);
    EXPECT_EQ(calls, 0);
    RunSeconds(0.15);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(transition.Object()->anchoredPosition, Vec2(0, -90)) << "the top moves up without a notch";

    transition.Exit([&] { ++calls; });
    RunSeconds(0.45);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(transition.GetComponent<CanvasGroup>()->blocksRaycasts);
}

TEST_F(Transitions, OneThatIsTakenOverCallsBackButLeavesTheWidgetAlone) {
    Boot();
    UITransition& transition = Make(Anchor::kCenter, {0, 0}, AnimationStyle::Pop);
    int calls = 0;
    transition.Enter(3, {}, [&] { ++calls; });
    RunSeconds(0.2);
    // Cuts into the entry after 0.2 seconds. Both callbacks must run, yet the rest of the entry
    // must not bring the widget back, so the state stays Exited and the alpha 0.
    transition.Exit([&] { ++calls; });
    RunSeconds(1.5);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(transition.transitionState, TransitionState::Exited);
    EXPECT_EQ(Alpha(transition), 0);
}

}  // namespace
}  // namespace Plix
