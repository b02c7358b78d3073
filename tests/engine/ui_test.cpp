/*
 * Drives the UI through made-up finger and key input, runs frames, and checks what the scene then
 * holds. Each test hangs its nodes from the canvas of the shared fixture, sends input and reads
 * the outcome back from components, screen rectangles or counters. Input and layout take effect as
 * frames run, so the frame calls between a step and its check are part of the test.
 */
#include <gmock/gmock.h>

#include "engine/input/input.h"
#include "engine/runtime/application.h"
#include "engine/scene/world.h"
#include "engine/text/text_layout.h"
#include "engine/ui/controls.h"
#include "engine/ui/scroll_view.h"
#include "support/running_engine.h"

namespace Engine {
namespace {

using testing::ElementsAre;

// Keeps the pointer calls in the order they arrive, so a test compares the whole sequence and also
// notices a missing, repeated or extra call.
struct Recorder : Component, PointerHandler {
    void OnPointerEnter(const PointerEvent&) override { calls.emplace_back("enter"); }
    void OnPointerDown(const PointerEvent&) override { calls.emplace_back("down"); }
    void OnPointerUp(const PointerEvent&) override { calls.emplace_back("up"); }
    void OnPointerClick(const PointerEvent&) override { calls.emplace_back("click"); }
    void OnPointerExit(const PointerEvent&) override { calls.emplace_back("exit"); }

    std::vector<std::string> calls;
};

class Ui : public Testing::RunningEngine {
protected:
    static Vec2 Middle(SceneObject* object) { return ScreenRectOf(object).Center(); }

    // Moves in eleven steps with a frame after each, the first at the starting point: a `by` of
    // 400 gives offsets 0, 40, 80 and so on to 400. The lift gets a frame of its own, so its
    // effects are in place on return.
    static void Drag(Vec2 from, Vec2 by) {
        Input::PressFinger(0, from);
        for (int step = 0; step <= 10; ++step) {
            Input::MoveFinger(0, from + by * (float(step) / 10));
            RunFrames();
        }
        Input::LiftFinger(0);
        RunFrames();
    }

    // Built after the base class, and anew for each test, since GoogleTest makes one fixture
    // object per test.
    Node canvas = Node::Root("Canvas").AsCanvas(0, Canvas::Space::Overlay);
};

TEST_F(Ui, AClickFollowsTheUpAndOnlyOverThePressedObject) {
    const Node button = canvas.Child("Button").Size(200, 200);
    // A reference into the component, emptied by std::exchange after each gesture, so that every
    // expectation sees only the calls of its own gesture.
    auto& calls = button.Add<Recorder>()->calls;
    // The child takes the touch while the Recorder sits on its parent, so the calls must find
    // their way up to it.
    button.Child("Face").Stretch().Blocks();
    Tap(Middle(button));
    EXPECT_THAT(std::exchange(calls, {}), ElementsAre("enter", "down", "up", "click", "exit"));
    // Ends well off the button: the exit comes while the finger is still down, the up still
    // reaches the pressed object, and no click follows.
    Drag(Middle(button), {400, 0});
    EXPECT_THAT(std::exchange(calls, {}), ElementsAre("enter", "down", "exit", "up"));
    button.Add<CanvasGroup>()->blocksRaycasts = false;
    Tap(Middle(button));
    EXPECT_THAT(calls, ElementsAre());
}

TEST_F(Ui, ACopyOfAGraphicCatchesTouchesOfItsOwn) {
    const Node button = canvas.Child("Button").Size(200, 200);
    button.Add<Recorder>();
    button.Child("Face").Stretch().Blocks();
    SceneObject* copy = button->Clone(canvas);
    // Moves the copy by more than its width of 200, so the two don't overlap and the tap can land
    // on only one of them.
    copy->anchoredPosition.x += 300;
    Tap(Middle(copy));
    EXPECT_THAT(copy->GetComponent<Recorder>()->calls, ElementsAre("enter", "down", "up", "click", "exit"));
    EXPECT_THAT(button->GetComponent<Recorder>()->calls, ElementsAre());
}

TEST_F(Ui, AColumnGrowsWithItsWrappedTextAndARowSharesItsRoom) {
    const Node column = canvas.Child("Column").Size(400, 0).Column(10, Anchor::kTop, Insets::All(20)).FitHeight();
    column.Child("Text").Text("one\ntwo", {.size = 40}, Color::White()).FitHeight();
    const Node row = column.Child("Row").Size(0, 50).Row(0);
    row.Child("Fixed").Size(60, 50);
    const Node flexible = row.Child("Flexible").Flexible();
    RunFrames();
    // Top inset 20, two text lines of about 50 each, spacing 10, row 50 and bottom inset 20 make
    // 200. The tolerance is for the measured text.
    EXPECT_NEAR(column->Size().y, 20 + 100 + 10 + 50 + 20, 2);
    // The row gets its width from the column: 400 less two insets of 20 is 360, and the fixed
    // child's 60 leaves 300.
    EXPECT_EQ(flexible->Size().x, 300);
    EXPECT_EQ(ScreenRectOf(row).min.y, ScreenRectOf(column).min.y + 20);
}

TEST_F(Ui, AScrollViewTakesTheDragFromAButtonCoastsAndSpringsBack) {
    const Node view = canvas.Child("View").Size(500, 500);
    int clicks = 0;
    // The clickable child fills the content, so both drags below begin on it. Its height of 1500
    // in a view of 500 leaves 1000 to scroll, from 1 at the top to 0 at the bottom.
    view.ScrollColumn(0).Child("Tall").Size(0, 1500).OnClick([&] { ++clicks; });
    auto* scroll = view.Get<ScrollView>();
    RunFrames();
    EXPECT_EQ(scroll->NormalizedPosition().y, 1);
    Drag(Middle(view), {0, 200});
    const float released = scroll->NormalizedPosition().y;
    RunSeconds(3);
    // No finger is down any more, so this further fall of over 0.2, or 200 of the 1000, can come
    // only from coasting.
    EXPECT_LT(scroll->NormalizedPosition().y, released - 0.2f);
    Drag(Middle(view), {0, 2000});
    // Below 0 means that the content was pulled past its end; the two seconds that follow must
    // bring it back to exactly 0.
    EXPECT_LT(scroll->NormalizedPosition().y, 0);
    RunSeconds(2);
    EXPECT_EQ(scroll->NormalizedPosition().y, 0);
    EXPECT_EQ(clicks, 0);
}

TEST_F(Ui, AScrollViewsContentShiftedUnderADragGoesOnFromItsNewPlaceAtTheSameSpeed) {
    const Node view = canvas.Child("View").Size(500, 500);
    SceneObject* content = view.ScrollColumn(0).Object();
    Node(content).Child("Tall").Size(0, 5000);
    auto* scroll = view.Get<ScrollView>();
    RunFrames();
    // Starts far from both ends of the 4500 that can be scrolled, and stays so after the shift by
    // 1000, so no spring adds to the movement.
    content->anchoredPosition.y = 2000;
    const Vec2 from = Middle(view);
    Input::PressFinger(0, from);
    float step = 0;
    for (int move = 0; move <= 4; ++move) {
        const float at = content->anchoredPosition.y;
        Input::MoveFinger(0, from + Vec2(0, 20.0f * float(move)));
        RunFrames();
        // After the loop this holds how far the content went for the last 20 of finger movement,
        // the measure for the move after the shift.
        step = content->anchoredPosition.y - at;
    }
    const float before = content->anchoredPosition.y;
    const float speed = scroll->velocity.y;
    ASSERT_NE(step, 0);

    // As when what the content holds above the view grows by 1,000.
    scroll->Shift({0, 1000});
    RunFrames();
    EXPECT_EQ(content->anchoredPosition.y, before + 1000);
    // The jump of 1000 must not count as finger movement, which would raise the speed. It may
    // drop, as the finger rested for this frame.
    EXPECT_LE(std::abs(scroll->velocity.y), std::abs(speed));
    // The last move was to 80, so this is again 20 and must carry the content by the same step.
    Input::MoveFinger(0, from + Vec2(0, 100));
    RunFrames();
    EXPECT_NEAR(content->anchoredPosition.y, before + 1000 + step, 0.01f);
    Input::LiftFinger(0);
    RunFrames();
}

TEST_F(Ui, AKeyAndTypedTextLastOneFrame) {
    Input::PressKey("Escape");
    Input::Type("a");
    RunFrames();
    EXPECT_TRUE(Input::WasKeyPressed("Escape"));
    EXPECT_EQ(Input::TypedText(), "a");
    RunFrames();
    EXPECT_FALSE(Input::WasKeyPressed("Escape"));
    EXPECT_EQ(Input::TypedText(), "");
}

TEST_F(Ui, AFieldsCaretStepsOverWholeLetters) {
    auto* field = Controls::MakeInputField(canvas.Child("Field").Size(800, 100), "Type");
    // Letters of one, four, three and two bytes.
    field->SetText("a\U0001F600\u20AC\u00F1b");
    field->Focus();
    // Sends one key per frame: "<" is Left, ">" is Right, and anything else is typed as a single
    // byte, so only ASCII can go through here.
    const auto press = [](std::string_view keys) {
        for (const char key : keys) {
            key == '<' ? Input::PressKey("Left") : key == '>' ? Input::PressKey("Right") : Input::Type({&key, 1});
            RunFrames();
        }
    };
    // Backspace drops "b", two Lefts put "x" before the euro sign, and three more put "y" at the
    // start. Seven Rights pass the five letters left and stop at the end, where "z" is typed and
    // then removed along with the "ñ".
    press("\b<<x<<<y>>>>>>>z\b\b");
    EXPECT_EQ(field->Text(), "ya\U0001F600x\u20AC");
    press("<\b");
    EXPECT_EQ(field->Text(), "ya\U0001F600\u20AC");
    // At the text's start, Left and Backspace leave it as it is.
    press("<<<<<\b<w");
    EXPECT_EQ(field->Text(), "wya\U0001F600\u20AC");
}

TEST_F(Ui, AFieldThatShrinksItsTextLooksUpItsLeastSizeOnceItRuns) {
    Controls::Look shrinking;
    shrinking.text.size = 37;
    shrinking.text.minSize = 13;
    // This look and the next have nothing to shrink to, with a least size of 0 or one equal to the
    // size, so neither may add to the count.
    Controls::Look fixed = shrinking;
    fixed.text.minSize = 0;
    Controls::Look least = shrinking;
    least.text.minSize = least.text.size;
    Controls::Look hiddenLook = shrinking;
    hiddenLook.text.minSize = 12;
    const std::size_t before = TextLayout::SizesLoaded();
    for (const Controls::Look& look : {shrinking, fixed, least, shrinking})
        Controls::MakeInputField(canvas.Child("Field").Size(800, 100), "Type", look);
    const Node hidden = canvas.Child("Hidden").Inactive();
    Controls::MakeInputField(hidden.Child("Field").Size(800, 100), "Type", hiddenLook);
    // Labels are many, and are left to look their sizes up when first laid out.
    canvas.Child("Label").Size(800, 100).Text("Text", {.size = 35, .minSize = 11}, Color::White());
    RunFrames();
    // The one addition is for 13, shared by both shrinking fields. The inactive field's 12 is
    // added only once it is activated below.
    EXPECT_EQ(TextLayout::SizesLoaded(), before + 1);
    hidden->SetActive(true);
    RunFrames();
    EXPECT_EQ(TextLayout::SizesLoaded(), before + 2);
}

TEST_F(Ui, TheReadyMadeControlsWorkByFinger) {
    const Node column = canvas.Child("Column").Size(800, 800).Column(20);
    const auto row = [&] { return column.Child("Row").Size(0, 100); };
    auto* toggle = Controls::MakeToggle(row(), "Toggle");
    auto* slider = Controls::MakeSlider(row(), 0, 10);
    auto* field = Controls::MakeInputField(row(), "Type");
    auto* dropdown = Controls::MakeDropdown(row(), {"Zero", "One"});
    std::string submitted;
    field->onEndEdit += [&](const std::string& text) { submitted = text; };
    RunFrames();

    // The field comes last so that it has the focus when the text is typed. The tap on the
    // slider's middle sets 5 of 0 to 10.
    for (Component* control : std::vector<Component*>{toggle, slider, field}) Tap(Middle(control->Object()));
    // All in one frame: the backspace removes the two-byte "ñ" whole, the newline ends the edit
    // with "ab", and the rest is dropped.
    Input::Type("añ\bb\nlost");
    RunFrames();
    Tap(Middle(dropdown->Object()));
    // Looked up only now, as the tap before it opens the list that holds the option.
    Tap(Middle(World::Get().FindActive("One")));

    EXPECT_TRUE(toggle->IsOn());
    EXPECT_NEAR(slider->Value(), 5, 0.01);
    EXPECT_EQ(submitted, "ab");
    EXPECT_EQ(dropdown->SelectedText(), "One");
    EXPECT_FALSE(World::Get().FindActive("DropdownList"));
}

TEST_F(Ui, TheFrameThatChoosesAnOptionDrawsTheChoiceWithoutTheList) {
    auto* dropdown = Controls::MakeDropdown(canvas.Child("Dropdown").Size(400, 100), {"Zero", "One"});
    RunFrames();
    Tap(Middle(dropdown->Object()));
    // Press and lift are sent with no frame between them, so the recorded frames show the whole
    // change.
    Input::PressFinger(0, Middle(World::Get().FindActive("One")));
    Input::LiftFinger(0);
    // What each frame draws: the option shown, and whether the list is over it.
    std::vector<std::pair<std::string, bool>> drawn;
    for (int frame = 0; frame < 3; ++frame) {
        Application::RunFrame(
            [&] { drawn.emplace_back(dropdown->caption->text, World::Get().FindActive("DropdownList") != nullptr); });
    }
    // The caption and the list change in the same frame: none may draw the new choice under an
    // open list, or the old one without it.
    EXPECT_THAT(drawn, ElementsAre(std::pair("Zero", true), std::pair("One", false), std::pair("One", false)));
}

}  // namespace
}  // namespace Engine
