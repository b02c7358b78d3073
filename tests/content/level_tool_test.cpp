/*
 * Composes levels from one-line sources and checks the resulting scene, the faults reported and
 * the finished bundle. A source is parsed, composed with the project and its illustrations, and
 * then either held against the rules or made into a bundle. Most sources are far too small for a
 * real level, which does no harm as long as RequireRules is not called on them.
 */
#include <gmock/gmock.h>

#include "levels/language/evaluator.h"
#include "levels/output/level_bundle.h"
#include "levels/output/publisher.h"
#include "support/folders.h"

namespace {

using namespace Content;
using testing::HasSubstr;
using testing::ThrowsMessage;

class LevelTool : public testing::Test {
protected:
    Scene Compose(const std::string& source) {
        return project.Compose(ParseSource(source, "new.level"), illustrations);
    }

    // Must stay above the illustrations: members are built in the order of their declaration, and
    // those need the project's icons.
    Project project{Testing::SourceFolder()};
    Illustrations illustrations{project.Icons()};
};

TEST_F(LevelTool, RefusesALevelThatBreaksARuleAndNamesFileAndItem) {
    // Such short sources break further rules too, for instance on the number of items, so only the
    // named fault is looked for within the message.
    const std::pair<std::string, std::string> cases[] = {
        {"rest anchor 8 8", "has 1 items, not 30"},
        {"rest anchor 8 8; cow 3 3", "has 1 props, fewer than 150"},
        {"rest anchor 16.3 8", "anchor leaves the picture"},
        {"rest anchor 1.5 23", "anchor lies under a button"},
        {"rest anchor 8 8 size=2.5", "anchor is 2.50 across"},
        {"rest anchor 8 8 anchor 3 3", "anchor is repeated"},
        {"rest anchor 8 8 bell 8.4 8", "bell overlaps anchor"},
        {"rest anchor 8 8; person 3 3 anchor", "anchor is also a prop"},
        {"float anchor 8 6.4; person 8 8", "anchor covers a face"},
        {"rest anchor 8 8\nunheard_of 3 3", "2: unheard_of: no icon is called"},
        {"rect 1 1 wide 1 red", "1: rect: expected a number, not \"wide\""},
    };
    for (const auto& [source, fault] : cases) {
        // A fault that begins with a digit starts with its line number and follows the colon
        // directly, as in "new.level:2: unheard_of"; the others concern no line and get a space.
        const std::string message = (std::isdigit(fault[0]) ? "new.level:" : "new.level: ") + fault;
        // Composing belongs inside the lambda, since a source may already be refused before the
        // rules are reached.
        EXPECT_THAT([&] { RequireRules(Compose(source), "new.level"); },
                    ThrowsMessage<std::runtime_error>(HasSubstr(message)));
    }
}

TEST_F(LevelTool, AnItemSettlesOnTheNearestLedgeAndTheRowMakesRoomForIt) {
    // The item is asked for at height 8. The ledges at 7.7 and 8.4 are 0.3 and 0.4 away and the
    // row at 8.2 only 0.2, so it settles on the row.
    const Scene scene = Compose("ledge 0 16 7.7; row 5 11 8.2 bell|anchor|teapot; ledge 0 16 8.4; rest anchor 8 8");

    const Box item = scene.items[0].stamp.Bounds();
    EXPECT_NEAR(item.bottom, 8.2, 1e-9);
    EXPECT_GE(scene.props.size(), 3u);
    for (const Prop& prop : scene.props) {
        // The row offers an anchor among its props, but a second one would compete with the item
        // to be found.
        EXPECT_NE(std::get<Stamp>(prop.marks.back()).name, "anchor");
        EXPECT_LT(prop.bounds.SharedArea(item), 0.1);
    }
}

TEST_F(LevelTool, AFillKeepsToItsZone) {
    const Scene scene = Compose("rect 0 0 8 24 sea is=water; fill 0 0 16 24 20 duck on=water; fill 0 0 16 24 20 dog");

    // Both fills place all 20. Each is given the whole picture, yet ducks stay on the water left
    // of 8, and dogs, which name no zone, keep off it.
    ASSERT_EQ(scene.props.size(), 40u);
    for (const Prop& prop : scene.props) {
        EXPECT_EQ(std::get<Stamp>(prop.marks.back()).name, prop.bounds.Centre().x < 8 ? "duck" : "dog");
    }
}

TEST_F(LevelTool, TheSameSourceGivesTheSameBundle) {
    // The fill has a choice of icons and places, so this fails if anything but the source decides
    // them.
    const std::string source = "rect 0 0 16.5 24 lawn; fill 0 0 16 24 9 person|tulip; lie anchor 8 8";
    EXPECT_TRUE(MakeBundle(Compose(source), illustrations) == MakeBundle(Compose(source), illustrations));
}

TEST_F(LevelTool, RefusesABackdropWithAHole) {
    // The first rectangle ends at 6 and the second begins at 7; the message names the top left
    // corner of the strip between them.
    EXPECT_THAT([&] { MakeBundle(Compose("rect 0 0 16.5 6 sea; rect 0 7 16.5 17 lawn"), illustrations); },
                ThrowsMessage<std::runtime_error>(HasSubstr("hole at 0.0 6.0")));
}

TEST(LevelExpressions, FollowTheUsualPrecedence) {
    Evaluator evaluator;
    evaluator.globals["w"] = {4.0};
    // With w as 4, the first is -2 + 0.5. Subtraction runs from the left, a remainder takes the
    // sign of its divisor, so -1%3 is 2, and a comparison gives 1 or 0.
    const std::pair<std::string, double> cases[] = {{"-w/2+.5", -1.5}, {"8-2-1", 5},       {"2*(w-1)", 6},
                                                    {"-1%3", 2},       {"w+1==5", 1},      {"hat==cap", 0},
                                                    {"w-1~3", 3},      {"floor(w/3)<2", 1}};
    for (const auto& [text, value] : cases) EXPECT_DOUBLE_EQ(evaluator.Number(text), value) << text;
    for (const char* malformed : {"1+", "(1", "1)", "#12345", "tan(1)"}) {
        EXPECT_THROW(evaluator.Evaluate(malformed), std::runtime_error) << malformed;
    }
}

}  // namespace
