/*
 * Covers the tools that act on a running level: outlines of the hit boxes, skipping, the
 * designers' reports, the bar, the bot and the form for reporting a level. The tools share the
 * in-game panel and the state of the level, so most tests interrupt one, by hiding the panel,
 * covering the application or leaving the level, and check that nothing stays switched over. Bar
 * and Bot look their objects up through the AdminController on each use, so they also hold after a
 * restart. Reports are checked by the files they leave.
 */
#include <gmock/gmock.h>

#include "engine/runtime/application.h"
#include "engine/runtime/device.h"
#include "engine/storage/files.h"
#include "engine/ui/canvas.h"
#include "plix/admin/admin_game.h"
#include "plix/admin/admin_tools.h"
#include "plix/admin/debug_overlays.h"
#include "plix/admin/in_game_bar.h"
#include "plix/admin/level_testing_panel.h"
#include "plix/admin/penguin.h"
#include "plix/services/strings.h"

namespace Plix {
namespace {

using testing::EndsWith;

class InGameTools : public AdminGame {
protected:
    static InGameBar& Bar() { return *AdminController::Instance()->InGameBar->RequireComponent<InGameBar>(); }
    static Penguin& Bot() { return *Bar().Object()->GetComponentInChildren<Penguin>(true); }
    static std::vector<LineRenderer*> Outlines() {
        return Gameplay().levelAndInfo.level->Object()->GetComponentsInChildren<LineRenderer>(true);
    }
    // A failed ASSERT in here ends only this helper; the calling test runs on, already marked as
    // failed.
    static void ZoomIn() {
        Act(App::Gestures::Pinch({540, 1300}, 2, 0.3f));
        ASSERT_TRUE(Gameplay().IsZoomed());
    }
};

TEST_F(InGameTools, OutlinesBlinkAndFollowTheirHitBox) {
    Play();
    EXPECT_EQ(TextOf("LevelNum"), "Regular Order: 3");
    EXPECT_TRUE(Outlines().empty());
    TapObject("ToggleColliders");
    ASSERT_EQ(std::ssize(Outlines()), Targets());
    EXPECT_TRUE(Shown("Index_0"));

    const LineRenderer* line = Outlines().front();
    // The outline is a closed loop, so its last point repeats the first.
    EXPECT_EQ(line->points.front(), line->points.back());
    EXPECT_EQ(line->color.r, 0);
    // With its collider off the line is switched off as well, yet its colour goes on changing: red
    // has moved from 0 to 0.5 after 1.1 seconds.
    line->Object()->GetComponentInParent<Collider>()->SetEnabled(false);
    RunSeconds(1.1);
    EXPECT_FALSE(line->IsEnabled());
    EXPECT_EQ(line->color.r, 0.5f);

    LeaveLevel();
    EXPECT_TRUE(Outlines().empty());
    EXPECT_EQ(TextOf("LevelNum"), "");
    EXPECT_FALSE(Shown("LevelTest"));
}

TEST_F(InGameTools, ASkipThatWasCutOffCanBeStartedAgain) {
    Play();
    ZoomIn();
    TapObject("SkipLevel");
    ASSERT_TRUE(RunUntil([] { return Gameplay().GetFoundHOCount() == 1; }));
    EXPECT_FALSE(Gameplay().IsZoomed());
    // Hiding the panel cuts the skip off after its first find. If the bar still counted itself as
    // skipping, the second tap could not finish the level.
    AdminController::Instance()->ToggleInGamePanel();
    AdminController::Instance()->ToggleInGamePanel();

    TapObject("SkipLevel");
    AwaitStatus(GameStatus::LevelSuccess);
    EXPECT_FALSE(Bar().IsSkipping());
}

TEST_F(InGameTools, DesignersReportsLeaveTheLevelAsItWas) {
    Play();
    Find(0);
    RunSeconds(2);
    TapObject("ToggleInfo");
    // The second tap on SpriteSizes must not add to the file: it still holds one line when counted
    // below.
    for (const char* button : {"LevelScreenshots", "SpriteSizes", "SpriteSizes"}) TapObject(button);
    RunSeconds(1);
    // The pictures are taken with and without the items, so the found item has to be hidden again
    // afterwards and the open one shown.
    EXPECT_FALSE(Gameplay().allItems[0]->IsActiveSelf());
    EXPECT_TRUE(Gameplay().allItems[1]->IsActiveSelf());

    const std::string folder = Strings::LocalPaths::adminPath();
    const auto pictures = Files::List(folder + "level_screenshots");
    ASSERT_THAT(pictures, testing::ElementsAre(EndsWith("_clear.png"), EndsWith("_full.png")));
    EXPECT_TRUE(Files::ReadBytes(pictures[0]) != Files::ReadBytes(pictures[1]));
    EXPECT_EQ(std::ranges::count(Files::ReadText(folder + DateTime::Now().ToText("dd-MM") + "/bigsprites.txt"), '\n'),
              1);
}

TEST_F(InGameTools, TheBarMakesWayForTheLevelEndsHeadlineAndComesBackAsTheAdminLeftIt) {
    const auto barScale = [] { return AdminController::Instance()->InGameBar->localScale.x; };
    const auto handle = [] { return ScreenRectOf(AdminController::Instance()->barHandle.Get()); };
    // A bar that was hidden before the win has scale 0 throughout, so in the second round it is
    // the handle's place, and the bar staying hidden, that tell whether the admin's choice was
    // kept.
    for (const bool shown : {true, false}) {
        Play();
        if (!shown) TapObject("ToggleInGameBar");
        RunSeconds(0.5);
        const Rect home = handle();
        Win();
        RunSeconds(1.5);
        const Rect headline = ScreenRectOf(Shown("TopTextGroup"));
        EXPECT_EQ(barScale(), 0);
        EXPECT_FALSE(handle().Overlaps(headline));
        // The intersection equals the handle itself only if the handle lies wholly on the screen.
        EXPECT_TRUE(Screen::Get().Area().Intersection(handle()) == handle());

        StartLevel();
        EXPECT_EQ(barScale(), shown ? 1 : 0);
        EXPECT_EQ(handle(), home);
    }
}

TEST_F(InGameTools, TheBotNeverLeavesAdsOff) {
    Play();
    UserData::TurnOffAds.Set(false);
    ZoomIn();
    // Both clicks come while the level is still zoomed. The bot is not running yet, and the second
    // click neither cancels the start nor counts as a stop, since it is running a little later.
    Bot().AutoSkipOnClick();
    Bot().AutoSkipOnClick();
    EXPECT_FALSE(Bot().IsAutoSkipping());
    ASSERT_TRUE(RunUntil([] { return Bot().IsAutoSkipping(); }));
    EXPECT_TRUE(UserData::TurnOffAds());
    // The bot turns ads off while it runs. Covering the application has to undo that at once, as
    // it may never come back, and uncovering turns them off again.
    Application::Cover();
    RunFrames();
    EXPECT_FALSE(UserData::TurnOffAds()) << "a kill in the background must not leave it on";
    Application::Uncover();
    RunFrames();
    EXPECT_TRUE(UserData::TurnOffAds());
    Bot().AutoSkipOnClick();
    EXPECT_FALSE(UserData::TurnOffAds());

    Bot().AutoSkipOnClick();
    // Hiding the panel is another way to end the bot, and the restart below a third; both must
    // give the ads back like a click does.
    AdminController::Instance()->ToggleInGamePanel();
    EXPECT_FALSE(UserData::TurnOffAds());

    AdminController::Instance()->ToggleInGamePanel();
    Bot().AutoSkipOnClick();
    Restart();
    EXPECT_FALSE(UserData::TurnOffAds());
}

TEST_F(InGameTools, TheBotRecoversFromAFailure) {
    Play();
    for (int life = 0; life < Gameplay().MaxHealth; ++life) Miss();
    AwaitStatus(GameStatus::LevelFail);
    TapObject("Penguin");
    // Progress past the starting level shows that the bot got out of the failed level and won it
    // without further taps.
    EXPECT_TRUE(RunUntil([] { return UserData::RegularLevel() > kOrdinaryLevel; }, 60));
}

TEST_F(InGameTools, AReportMarksItsItemOnAMirroredAndZoomedLevel) {
    Testing::SaveReturningPlayer(20);
    Play({{"time", "2027-01-10T10:00:00Z"}});
    ASSERT_TRUE(Gameplay().IsLevelReverse());
    ZoomIn();
    TapObject("LevelTest");
    const auto form = LevelTestingPanel::Instance();
    Choose(form->testerDropdown, "Ada");
    form->levelCommentInputField->SetText("Too \"easy\"\n");
    // Two rows are added and one removed, so one is left, and the frames that follow let the
    // removal take effect before the row is looked up.
    for (const char* button : {"AddIndex", "AddIndex", "RemoveIndex"}) TapObject(button);
    RunFrames(2);
    auto* row = form->indexParent->GetComponentInChildren<ProblematicIndex>();
    row->indexDropdown->SetValue(1);
    row->otherProblemInputField->SetText("Forgotten with the next choice");
    // Choosing a listed problem discards the free text typed before it; the details checked at the
    // end hold only the index and "ColliderProblem".
    Choose(row->problemDropdown, "ColliderProblem");
    const std::string number = row->indexDropdown->SelectedText();

    form->SentTestingForm();
    SceneObject* studio = form->ssCamera->Object()->Parent();
    // The item is looked up by name under the studio, apart from the level on screen, because the
    // circle must lie on it there despite mirroring and zoom.
    const Vec2 item = studio->FindDescendant(row->Item()->Name())->Position();
    EXPECT_LT(Distance(studio->FindDescendant("ReportCircle")->Position(), item), 0.01f);
    ASSERT_TRUE(RunUntil([&] { return Logged("Veri başarıyla gönderildi.") == 1; }));
    EXPECT_FALSE(Shown("ReportForm"));

    const auto received = Files::List(Paths::Get().data + "/server/qa");
    ASSERT_EQ(received.size(), 2u);
    // The list is in order of name, with the report first and the picture second. The picture's
    // name carries level, tester, item number and date, where 2027 comes from the time set above.
    EXPECT_THAT(received[1],
                testing::HasSubstr(Format("/Vondrel_{}_Ada_{}_2027", AdminTools::CurrentLevelId(), number)));
    EXPECT_EQ(Bitmap::Decode(Files::ReadBytes(received[1])).value().height, 2400);
    const auto report = nlohmann::json::parse(Files::ReadText(received[0]));
    EXPECT_EQ(report["gameMode"], "Explorer");
    EXPECT_EQ(report["levelOrder"], "0");
    EXPECT_EQ(report["levelComment"], "Too \"easy\"\n");
    EXPECT_EQ(report["problematicIndexesDetails"].dump(),
              R"([{"indexNumber":")" + number + R"(","problem":"ColliderProblem"}])");
}

TEST_F(InGameTools, AReportNeedsALevel) {
    Boot();
    LevelTestingPanel::Instance()->OpenPanel();
    EXPECT_EQ(Logged("You are not in a level"), 1);
    EXPECT_FALSE(Shown("ReportForm"));
}

// Slash, backslash, both kinds of quote and the line break each become an underscore; dots and
// letters outside ASCII stay.
TEST(AdminTexts, FileNamesStayInTheirFolder) { EXPECT_EQ(AdminTools::SafeFileName("../a\\\"b'\nç"), ".._a__b__ç"); }

TEST(AdminTexts, ByteCountsRoundToEven) {
    // Halves go to the even neighbour: 1536 / 1024 = 1.5 gives 2, and 2560 / 1024 = 2.5 gives 2 as
    // well. 1023 stays in bytes, and a negative count keeps its sign.
    const std::pair<std::int64_t, const char*> cases[] = {{0, "0B"},     {1023, "1023B"},  {1536, "2KB"},
                                                          {2560, "2KB"}, {3 << 20, "3MB"}, {-2048, "-2KB"}};
    for (const auto& [bytes, text] : cases) EXPECT_EQ(MemoryInfo::BytesToString(bytes), text);
}

}  // namespace
}  // namespace Plix
