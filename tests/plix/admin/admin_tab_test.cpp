/*
 * These tests work the admin panel as a tester would, by tapping its buttons and filling its
 * fields, then look at what the game does with the result. Open brings up the game tab and stores
 * it in the fixture; Jump and Info rely on that. Many effects show only in the next level or after
 * another Boot, so a test closes the panel and plays, or boots again, before it checks. What the
 * admin changed is expected to outlast a Boot unless the test cancels or deletes it.
 */
#include <gmock/gmock.h>

#include "brenic/admin/panels/remote_config_panel.h"
#include "brenic/admin/super_user.h"
#include "engine/storage/files.h"
#include "engine/storage/prefs.h"
#include "engine/time/time.h"
#include "plix/admin/admin_game.h"
#include "plix/admin/admin_panel_in_brenic.h"
#include "plix/level/list/level_list_mechanism.h"
#include "plix/services/game_data.h"
#include "plix/services/internet_checker.h"
#include "plix/services/strings.h"
#include "plix/services/timer.h"
#include "plix/ui/ui_manager.h"

namespace Plix {
namespace {

using Kleb::Brenic::Admin::SuperUser;
using testing::HasSubstr;
using testing::Not;

// Open has to come before Jump and Info, since it alone sets tab. CloseAndPlay taps the same
// button that opened the panel, so it expects the panel to be open.
class AdminTab : public AdminGame {
protected:
    void Open() {
        TapObject("AdminPanelButton");
        TapObject("GameTab");
        RunFrames(2);
        tab = Shown("AdminPanelInBrenic")->RequireComponent<AdminPanelInBrenic>();
    }
    void CloseAndPlay() {
        TapObject("AdminPanelButton");
        RunSeconds(3);
        StartLevel();
    }
    void Jump(const std::string& text) {
        tab->levelJumpInputField->SetText(text);
        TapObject("SetLevel");
        RunSeconds(2);
    }
    std::string Info() const { return tab->infoBox.InfoPanelContent->text; }
    static LevelListMechanism& Lists() { return *LevelListMechanism::Instance(); }

    Ref<AdminPanelInBrenic> tab;
};

TEST_F(AdminTab, OnlyATestBuildStartsWithTheTools) {
    // A version of two parts is a release and shows no tools, while three parts, as in 2.0.1, make
    // a test build.
    Boot({{"version", "2.0"}});
    EXPECT_FALSE(GameData::IsAdmin());
    for (const char* name : {"AdminPanelButton", "InGamePanel", "ReportForm"}) EXPECT_FALSE(Shown(name)) << name;

    Boot({{"version", "2.0.1"}});
    EXPECT_TRUE(SuperUser::IsActive());
    EXPECT_EQ(Logged("This version is in 'x.x.x' format"), 1);

    // Giving up the super user lasts over the next boot, yet the in-game panel is still active
    // there.
    SuperUser::Deactivate();
    Boot();
    EXPECT_FALSE(SuperUser::IsActive());
    EXPECT_TRUE(AdminController::Instance()->IsInGamePanelActive());
}

TEST_F(AdminTab, AnOverrideChangesTheLivesAfterARestartUntilItIsDeleted) {
    Boot({{"remote.PLIX_healthV2", "4"}});
    // The override 5 beats the remote value 4 once a level is played. Deleting it brings the 4
    // back, again at the next Play.
    Kleb::Brenic::Admin::RemoteConfigPanel::AddUpdatedParameter("PLIX_healthV2", "5");
    Play();
    EXPECT_EQ(Gameplay().MaxHealth, 5);

    for (const char* name : {"AdminPanelButton", "RemoteTab", "DeleteOverride", "AdminPanelButton"}) TapObject(name);
    Play();
    EXPECT_EQ(Gameplay().MaxHealth, 4);
}

TEST_F(AdminTab, JumpsByNumberAndByIdOutOfARunningLevel) {
    Play();
    Find(0);
    Open();
    const int released = Lists().RegularLevelList().Count();
    // Refused input empties the field and must not end the running level.
    for (const char* refused : {"-1", "two", ""}) {
        Jump(refused);
        EXPECT_EQ(tab->levelJumpInputField->Text(), "");
        EXPECT_TRUE(GameManager::IsPlaying()) << refused;
    }
    // Numbers past the released levels run on into the explorer ones: with 50 released, 54 would
    // give regular 50 and explorer 4. The jump also drops the saved state that Find(0) left.
    Jump(ToText(released + 4));
    EXPECT_EQ(std::pair(UserData::RegularLevel(), UserData::ExplorerLevel()), std::pair(released, 4));
    EXPECT_TRUE(UserData::RegularSavedLevel().empty());

    TapObject("IsLevelID");
    // Texts of four and six characters are cleared from the field, while the five-character
    // "nope5" is left standing.
    for (const auto& [typed, left] : {std::pair("four", ""), {"sixsix", ""}, {"nope5", "nope5"}}) {
        Jump(typed);
        EXPECT_EQ(tab->levelJumpInputField->Text(), left);
    }
    // The index in the list equals the number of levels completed, so the level at index 9 gives
    // regular 9, and explorer falls from 4 back to 0.
    const std::string id = Lists().RegularLevelList().levels[9].levelID;
    Jump(id);
    EXPECT_EQ(std::pair(UserData::RegularLevel(), UserData::ExplorerLevel()), std::pair(9, 0));
    CloseAndPlay();
    EXPECT_EQ(TextOf("LevelId"), "Level Id: " + id);
}

TEST_F(AdminTab, AJumpWaitsForTheRevealOfAWonLevel) {
    Play();
    Open();
    // The targets are found by direct calls while the panel is open. The jump then comes two
    // seconds into the won level, so the main menu is awaited before the panel is closed.
    for (int index = 0; index < Targets(); ++index) Gameplay().FindHiddenObjectWithIndex(index);
    RunSeconds(2);
    Jump("7");
    AwaitStatus(GameStatus::MainMenu);
    CloseAndPlay();
    EXPECT_EQ(TextOf("LevelNum"), "Regular Order: 7");
}

TEST_F(AdminTab, AJumpLeavesNoPopupBehind) {
    Play();
    for (int life = 0; life < Gameplay().MaxHealth; ++life) Miss();
    AwaitStatus(GameStatus::LevelFail);
    RunSeconds(2);
    Open();
    Jump("7");
    EXPECT_EQ(UIManager::Instance()->GetActivePopup(), PopupName::None);
    CloseAndPlay();
}

TEST_F(AdminTab, TravelsInTimeUntilCancelled) {
    Boot({{"time", "2027-01-31T10:00:00Z"}, {"time_zone", "UTC"}});
    Open();
    EXPECT_EQ(tab->dayDD->SelectedText(), "31");
    // The chosen parts pass through a date that does not exist: 31 January with the year 2028 and
    // then February becomes the 29th, the last day of that leap month. Two steps of a day lead
    // over 1 March to 2 March.
    Choose(tab->yearDD, "2028");
    Choose(tab->monthDD, "February");
    Choose(tab->hourDD, "07");
    Choose(tab->minuteDD, "05");
    TapObject("SetDate");
    EXPECT_THAT(Info(), HasSubstr("29/02/2028 07:05"));
    TapObject("NextDay");
    TapObject("NextDay");
    RunSeconds(5);
    EXPECT_EQ(tab->monthDD->SelectedText(), "March");

    Boot();
    // The override survives the boot. Only the date is compared, because the clock has run on
    // since it was set.
    EXPECT_EQ(Timer::GetCurrentTime().Date(), DateTime(2028, 3, 2));
    Open();
    TapObject("CancelOverrides");
    EXPECT_EQ(Timer::GetCurrentTime().Date(), DateTime(2027, 1, 31));
    EXPECT_FALSE(UserData::TurnOffAds());
    EXPECT_FALSE(Shown("InfoPanel"));
    TapObject("AddHint");
    // Cancelling left no row and closed the info panel, so the hint row must now be the whole
    // text.
    EXPECT_EQ(Info(), Format("Hint Amount : <b><color=green>{}</color></b>\n", UserData::GetHintAmount()));
}

TEST_F(AdminTab, LimitsTheSpeedAndDropsRowsThatNoLongerHold) {
    Boot();
    Open();
    // The order matters: 0 is raised to 0.1 and 25 cut to 10, and "NaN" and "fast" are expected to
    // show the 10 that stands from the case before. The row is present only while the speed
    // differs from 1.
    for (const auto& [typed, speed] : {std::pair("0", 0.1f), {"25", 10}, {"NaN", 10}, {"fast", 10}, {"1", 1}}) {
        tab->timescaleInputField->SetText(typed);
        TapObject("SetTimescale");
        EXPECT_EQ(Time::TimeScale(), speed) << typed;
        EXPECT_EQ(Contains(Info(), "Time Scale"), speed != 1) << typed;
    }
    tab->notifShorterDurationToggle->SetOn(true);
    EXPECT_THAT(Info(), HasSubstr("30 Seconds"));
    tab->notifShorterDurationToggle->SetOn(false);
    EXPECT_THAT(Info(), Not(HasSubstr("30 Seconds")));
}

TEST_F(AdminTab, RewritesTheListAndRestoresItsFirstState) {
    Boot();
    Open();
    const std::string original = Lists().RegularLevelList().ToJson();
    const int count = Lists().GetCurrentLevelInfo().hoCount;
    // A count of 31 leaves the level's count as it was, though the complexity chosen with it is
    // applied. The 2 entered later is taken.
    tab->HOCountField->SetText("31");
    Choose(tab->complexityDropdown, "High");
    TapObject("RewriteList");
    RunSeconds(2);
    EXPECT_EQ(Lists().GetCurrentLevelInfo().hoCount, count);
    EXPECT_EQ(Lists().GetCurrentLevelInfo().complexity, LevelComplexity::High);

    tab->HOCountField->SetText("2");
    tab->RewriteList();
    RunSeconds(2);
    CloseAndPlay();
    EXPECT_EQ(Targets(), 2);

    TapObject("AdminPanelButton");
    // Switching the rewriting off brings back the list from before the first rewrite, not the one
    // between the two.
    tab->rewriteListToggle->SetOn(false);
    EXPECT_EQ(Lists().RegularLevelList().ToJson(), original);
}

TEST_F(AdminTab, SwitchesContentOnlyOnline) {
    Boot();
    Open();
    Settings::Set("network", "off");
    ASSERT_TRUE(RunUntil([] { return !InternetChecker::Instance()->isConnected; }));
    // Without a connection the toggle must not reach the stored choice.
    tab->useTestListToggle->SetOn(true);
    EXPECT_FALSE(UserData::UseTestList());
    tab->useTestListToggle->SetOn(false);

    Settings::Set("network", "on");
    ASSERT_TRUE(RunUntil([] { return InternetChecker::Instance()->isConnected; }));
    tab->useDevListToggle->SetOn(true);
    RunSeconds(2);
    // The two lists exclude each other, so choosing the test list takes the dev list off.
    tab->useTestListToggle->SetOn(true);
    EXPECT_FALSE(UserData::UseDevList());
    EXPECT_TRUE(UserData::UseS3Direct());
    RunSeconds(2);
    tab->useTestLevelsToggle->SetOn(true);
    RunSeconds(2);
    CloseAndPlay();
    EXPECT_EQ(Targets(), LevelListMechanism::maxHoCount);
}

TEST_F(AdminTab, EmptiesItsFolderOnceAndCanEraseEverything) {
    Boot();
    const std::string leftover = Strings::LocalPaths::adminPath() + "regularList.json";
    Files::WriteText(leftover, "{}");
    Open();
    // The first opening after a boot empties the admin folder. Later taps on the tab must spare
    // it, or files written during the session would be lost.
    EXPECT_FALSE(Files::Exists(leftover));
    Files::WriteText(leftover, "{}");
    TapObject("GameTab");
    TapObject("GameTab");
    RunFrames(2);
    EXPECT_TRUE(Files::Exists(leftover));

    tab->ClearDataAndQuit();
    EXPECT_TRUE(Application::IsQuitRequested());
    EXPECT_FALSE(Files::Exists(leftover));
    // With the network off, the level read here cannot come from a server, so 0 shows that the
    // stored progress is gone.
    Boot({{"network", "off"}});
    EXPECT_EQ(UserData::RegularLevel(), 0);
}

}  // namespace
}  // namespace Plix
