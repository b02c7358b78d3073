/*
 * Boots into the main menu with chosen progress and remote values and checks what it offers:
 * pointers, releases, level tags, countdowns and backdrops. Saved flags decide which pointer is
 * due, so tests set them before the boot or the opening that is to show it. The backdrop tests
 * measure the placed pieces against the screen and compare screenshots, on tall and wide screens.
 */
#include "engine/core/settings.h"
#include "engine/render/camera.h"
#include "engine/runtime/device.h"
#include "on_screen.h"
#include "plix/level/model/level.h"
#include "plix/ui/release_countdown.h"
#include "plix/ui/tutorial/tutorial_manager.h"

namespace Plix {
namespace {

class MainMenuScreen : public OnScreen {
protected:
    // Five levels are out and a sixth is due far in the future, so a player who has won five has
    // none left until the clock is moved.
    static constexpr const char* kFiveLevels =
        R"({"regularLevelTimeline":[{"activationDate":"2024-01-01T00:00:00","levelCount":5},)"
        R"({"activationDate":"2099-01-01T00:00:00","levelCount":6}]})";

    static bool IsPointingAt(std::string_view name) {
        // A highlighted object carries a Canvas of its own while it is lifted above the rest, and
        // loses it afterwards. The named object has to be on screen whenever a tutorial is active.
        return TutorialManager::Instance()->isTutorialActive && Shown(name)->GetComponent<Canvas>();
    }
    static void Dismiss() {
        // A tap right after the opening is ignored, so the wait comes first; the second wait lets
        // the pointer close.
        RunSeconds(0.7);
        Tap({540, 100});
        RunSeconds(0.7);
    }
};

TEST_F(MainMenuScreen, ShowsOnePointerForEachOpening) {
    UserData::IsMissionTutorialShown.Set(false);
    UserData::IsOweTutorialShown.Set(false);
    UserData::IsThereOwe.Set(2);
    Boot({{"remote.PLIX_mission_active", "1"}});
    EXPECT_TRUE(IsPointingAt("SideMission"));
    EXPECT_EQ(Shown("GameLogo")->RequireComponent<CanvasGroup>()->alpha, 1);
    Dismiss();
    EXPECT_EQ(Logged("Menu opened: Main"), 1);
    // Both pointers were due, but one opening shows only one. The other stays unshown, and its
    // button stays out, until the menu is refreshed.
    EXPECT_FALSE(UserData::IsOweTutorialShown());
    EXPECT_FALSE(HasEntered(CanvasName::MainMenu, ButtonName::Owe));

    UI().RefreshTheGame();
    EXPECT_TRUE(RunUntil([] { return IsPointingAt("Owe"); }));
    EXPECT_TRUE(HasEntered(CanvasName::MainMenu, ButtonName::SideMission));
}

TEST_F(MainMenuScreen, WinningTheLastLevelLeadsToTheExplorerStages) {
    // With four of the five levels behind the player, this win uses up the list. The game then
    // goes to the menu on its own, without the usual level end.
    Testing::SaveReturningPlayer(4);
    UserData::IsRegularLevelButtonTutorialShown.Set(false);
    UserData::IsExplorerPlayTutorialShown.Set(false);
    Play({{"remote.PLIX_regular_level_timeline", kFiveLevels}});
    Win();
    AwaitStatus(GameStatus::MainMenu);
    EXPECT_EQ(UserData::RegularToExplorerCount(), 1);
    EXPECT_TRUE(Shown("Crown"));
    EXPECT_TRUE(IsPointingAt("SideRegularLevel"));
    Dismiss();
    EXPECT_TRUE(IsPointingAt("RegularPlay"));
    Dismiss();
    EXPECT_FALSE(TutorialManager::Instance()->isTutorialActive);

    // The popup's own pointer is for the main menu alone.
    UserData::IsExplorerPlayTutorialShown.Set(false);
    StartLevel();
    WinAndSettle();
    EXPECT_EQ(TextOf("Small/Text"), "Stage 2");
    Press("SideRegularLevel");
    Press("Okay");
    ASSERT_TRUE(SettlesOn(PopupName::None));
    // Opened from the level end, the popup must not use up the pointer, so it is still due when
    // the same popup is closed in the menu. The count stays at 1, because opening the popup is not
    // another change to the stages.
    EXPECT_FALSE(UserData::IsExplorerPlayTutorialShown());
    LeaveLevel();
    Press("SideRegularLevel");
    Press("Okay");
    EXPECT_TRUE(RunUntil([] { return IsPointingAt("RegularPlay"); }));
    EXPECT_EQ(UserData::RegularToExplorerCount(), 1);
}

TEST_F(MainMenuScreen, AReleaseThatHasBecomeDueIsTakenInFromTheSideButton) {
    Testing::SaveReturningPlayer(5);
    // The release is 36 hours away, which reads as one day and some hours. The three days in the
    // background then carry the running game past it without a new boot.
    Boot({{"remote.PLIX_regular_level_timeline", kFiveLevels}, {"time", "2098-12-30T12:00:00Z"}});
    EXPECT_THAT(
        UI().GetUIButtonFromCanvas(CanvasName::MainMenu, ButtonName::SideRegularLevel)->buttonInfo->infoText->text,
        testing::StartsWith("1d "));
    Background(3 * 24 * 3600);
    Press("SideRegularLevel");
    ASSERT_TRUE(SettlesOn(PopupName::NewLevels));
    Press("LetsGo");
    RunSeconds(3);
    EXPECT_EQ(UserData::LetsGoCount(), 1);
    EXPECT_EQ(UserData::ExplorerToRegularCount(), 1);
    EXPECT_FALSE(Shown("Crown"));
    EXPECT_TRUE(UIButton::IsAnyButtonClickable());
}

TEST_F(MainMenuScreen, PlayWaitsForALevelThatIsNotThereYet) {
    Testing::SaveReturningPlayer(12);
    // The slow servers keep the loading popup open long enough to be seen. Without them the level
    // could arrive before the test looks.
    Boot({{"network", "off"}, {"server.cdn.latency", "5"}, {"server.storage.latency", "5"}});
    EXPECT_EQ(TextOf("Small/Text"), "Needs internet");
    Press("RegularPlay");
    ASSERT_TRUE(SettlesOn(PopupName::NoInternet));
    Settings::Set("network", "on");
    // Nothing is pressed here: the popup has to close by itself when the connection returns.
    ASSERT_TRUE(SettlesOn(PopupName::None));
    Press("RegularPlay");
    ASSERT_TRUE(SettlesOn(PopupName::LevelLoading));
    EXPECT_EQ(Status(), GameStatus::MainMenu);
    ASSERT_TRUE(RunUntil([] { return UI().GetActivePopup() == PopupName::None; }, 60));
    EXPECT_EQ(TextOf("Big/Text"), "Play");
}

TEST_F(MainMenuScreen, TagsTheNextLevelWithItsDifficulty) {
    // Level 4 is next. In the first case 2 + 2 = 4 is hard, and hard wins although the very hard
    // rule starts at 4 too. In the second, 1 + 3 = 4 is very hard, while an interval of -1 turns
    // the hard rule off. In the third, an interval of 0 does the same and very hard starts only at
    // 5.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"hard_start_level":2,"hard_interval":2,"very_hard_start_level":4,"very_hard_interval":1})", "Hard"},
        {R"({"hard_start_level":4,"hard_interval":-1,"very_hard_start_level":1,"very_hard_interval":3})", "Very Hard"},
        {R"({"hard_start_level":4,"hard_interval":0,"very_hard_start_level":5,"very_hard_interval":1})", "(not shown)"},
    };
    int version = 0;
    for (const auto& [rules, tag] : cases) {
        // Only a new version waits for the remote values.
        Boot({{"remote.PLIX_level_complexity", rules}, {"version", "1." + std::to_string(++version)}});
        EXPECT_EQ(TextOf("Normal/Text"), tag);
    }
}

TEST_F(MainMenuScreen, WordsTheTimeUntilTheNextRelease) {
    Boot();
    const struct {
        int days, hours;
        const char *brief, *full;
    } cases[] = {
        {2, 0, "2d 0h", "Coming in 2 days 0 hour"},
        {1, 5, "1d 5h", "Coming in 1 day 5 hours"},
        {0, 1, "1h", "Coming in 1 hour"},
        {0, 0, "< 1h", "Coming in < 1 hour"},
    };
    for (const auto& [days, hours, brief, full] : cases) {
        EXPECT_EQ(ShortCountdown(days, hours), brief);
        EXPECT_EQ(LongCountdown(days, hours), full);
    }
}

TEST_F(MainMenuScreen, AHighlightThatTakesOverRestoresWhatTheLastOneLifted) {
    Boot();
    TutorialManager& tutorial = *TutorialManager::Instance();
    int closed = 0;
    // The second highlight opens while the first is still up. The first must put its button back
    // and run its callback at that moment, since no tap will close it any more.
    for (const char* name : {"RegularPlay", "OpenSettings"}) {
        Highlight highlight = Highlight::On(Shown(name), name, {0, 3});
        highlight.callback = [&] { ++closed; };
        tutorial.OpenHighlightTutorial(highlight);
    }
    EXPECT_FALSE(IsPointingAt("RegularPlay"));
    Tap({540, 100});
    RunSeconds(1);
    EXPECT_TRUE(IsPointingAt("OpenSettings")) << "the tap came too early";

    // Two quick taps must close the highlight once. With the callback of the one that was
    // replaced, that makes 2 in all.
    Tap({540, 100});
    RunSeconds(0.2);
    Tap({540, 100});
    RunSeconds(1);
    EXPECT_EQ(Logged("Panel closed: Tutorial"), 1);
    EXPECT_EQ(closed, 2);
    EXPECT_FALSE(Shown("OpenSettings")->GetComponent<Canvas>());
}

/// Whether the children of that name, between them, cover each of those points of the screen.
testing::AssertionResult Covers(const SceneObject* parent, std::string_view piece, const std::vector<Vec2>& points) {
    const auto covers = [&](Vec2 point) {
        return std::ranges::any_of(parent->Children(), [&](const SceneObject* child) {
            return child->name == piece && ScreenRectOf(child).Contains(point);
        });
    };
    for (const Vec2 point : points) {
        if (!covers(point)) return testing::AssertionFailure() << piece << " leaves " << point.x << "," << point.y;
    }
    return testing::AssertionSuccess();
}

class Backdrops : public MainMenuScreen, public testing::WithParamInterface<const char*> {
protected:
    /// Points across the screen at those fractions of its height, a pixel inside its edges.
    static std::vector<Vec2> Across(std::initializer_list<float> heights) {
        const Rect screen = Insets::All(1).Shrink(Screen::Get().Area());
        std::vector<Vec2> points;
        // The 25 columns include both edges. On a screen 1080 wide they are 1078 / 24, about 45
        // pixels, apart, so a narrower gap between two pieces can go unnoticed.
        for (int i = 0; i <= 24; ++i) {
            for (const float height : heights) points.push_back(screen.At({static_cast<float>(i) / 24, height}));
        }
        return points;
    }
};

TEST_P(Backdrops, ReachEveryEdgeOfTheMenuAndOfTheMarginsOfPlay) {
    Boot({{"screen", GetParam()}});
    EXPECT_TRUE(Covers(Shown("Transition/Cover/Pattern"), "Tile", Across({0, 0.25f, 0.5f, 0.75f, 1})));
    // Height 0 is the bottom edge, the only one that the landscape has to reach over the full
    // width.
    EXPECT_TRUE(Covers(Shown("MainMenu/Scenery"), "Landscape", Across({0})));

    StartLevel();
    const SceneObject* margins = Shown("Gameplay/Margins/Pattern");
    if (Screen::Get().width < Screen::Get().height) {
        EXPECT_FALSE(margins) << "a tall screen's margins are too narrow for the pattern";
    } else {
        // Covers reads the children of its parent, so a missing pattern has to stop the test here.
        ASSERT_TRUE(margins);
        EXPECT_TRUE(Covers(margins, "Tile", Across({0, 0.5f, 1})));
    }
}

TEST_P(Backdrops, ThePatternFillsUnderAThirdOfItsTilesAndShowsWhatTheWholeTilesShow) {
    Boot({{"screen", GetParam()}});
    SceneObject* pattern = Shown("Transition/Cover/Pattern");
    // Taken before the shapes are cleared below, since clearing them makes the tiles draw whole.
    const Bitmap cut = CaptureScreen();
    for (SceneObject* tile : pattern->Children()) {
        auto* image = tile->RequireComponent<Image>();
        float filled = 0;
        for (const auto& [a, b, c] : image->shape) {
            // Half the cross product of two sides is the area of a triangle: (0,0), (1,0), (0,1)
            // gives 1 / 2. The corners lie in a unit square, so the sum is the share of the tile
            // that is filled.
            filled += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
            for (const Vec2 corner : {a, b, c}) ASSERT_TRUE(Rect({0, 0}, {1, 1}).Contains(corner));
        }
        EXPECT_LT(filled, 1 / 3.0f);
        image->shape.clear();
    }
    const Bitmap whole = CaptureScreen();
    ASSERT_EQ(cut.pixels.size(), whole.pixels.size());
    // The device places a picture's pixels by the triangles that show it, which can round a channel either way.
    EXPECT_TRUE(std::ranges::equal(cut.pixels, whole.pixels, [](int a, int b) { return std::abs(a - b) <= 1; }));
}

INSTANTIATE_TEST_SUITE_P(Screens, Backdrops, testing::Values("1080x2400", "2400x1080", "2560x1080"));

}  // namespace
}  // namespace Plix
