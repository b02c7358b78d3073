/*
 * Boots the whole game, in several tests more than once, and checks what that leaves behind: the
 * status it lands in, the time it took, the stored counters and values, and the log file. A second
 * Boot in a test stands for the next session on the same installation, so what the first one
 * stored decides how it goes. The log tests use the same fixture under another name; they give
 * queued lines time to reach the file, or restart so that the end of the run has to write them.
 */
#include <gmock/gmock.h>

#include "engine/storage/files.h"
#include "engine/time/time.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/gameplay/game_manager.h"
#include "plix/level/storage/install_controller.h"
#include "plix/services/game_data.h"
#include "plix/services/log/logger.h"
#include "plix/services/screen_resolver.h"
#include "support/running_game.h"

namespace Plix {
namespace {

using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;

class Booting : public Testing::RunningGame {
protected:
    Booting() { Settings::Set("permission.notifications", "denied"); }
    static GameStatus Status() { return GameManager::Instance()->gameStatus; }
};

// One way for the servers to answer or stay silent. The key and value form the setting handed to
// Boot, and waitEndsWith is the log line that must appear exactly once, which shows how the wait
// for remote values ended. Both times are upper bounds.
struct Network {
    const char* name;
    const char* key;
    const char* value;
    const char* waitEndsWith;
    /// The sum of the waits that apply, and the splash's own time.
    float firstBootSeconds, laterBootSeconds;
};

class BootingOn : public Booting, public testing::WithParamInterface<Network> {};

TEST_P(BootingOn, LeadsIntoTheTutorialAndLaterIntoTheMenu) {
    const Network& network = GetParam();
    Boot({{network.key, network.value}});
    EXPECT_EQ(Status(), GameStatus::Gameplay);
    EXPECT_LT(Time::UnscaledNow(), network.firstBootSeconds);
    EXPECT_EQ(Logged(network.waitEndsWith), 1);
    EXPECT_FALSE(Shown("Splash"));
    EXPECT_EQ(UserData::GetHintAmount(), GameData::Values().PLIX_start_pack_hint_amount);

    // A stored level above zero is what sends the next boot to the menu instead of the tutorial.
    // The hint amount must be the same after it, because the start pack is given once and not
    // again with each session.
    UserData::RegularLevel.Set(1);
    Boot();
    EXPECT_EQ(Status(), GameStatus::MainMenu);
    EXPECT_LT(Time::UnscaledNow(), network.laterBootSeconds);
    EXPECT_EQ(Logged("It's not the first session in this version"), 1);
    EXPECT_EQ(UserData::GetHintAmount(), GameData::Values().PLIX_start_pack_hint_amount);
}

INSTANTIATE_TEST_SUITE_P(Networks, BootingOn,
                         testing::Values(Network{"Online", "network", "on", "GAMEDATA: RC fetched", 4, 3.5f},
                                         Network{"Offline", "network", "off", "GAMEDATA: No internet connection", 9, 8},
                                         Network{"Hanging", "server.latency", "3600",
                                                 "GAMEDATA: No internet connection", 9, 8}),
                         [](const auto& info) { return info.param.name; });

// The fetch takes 9 seconds, longer than the boot waits, so its answer arrives while the game
// already runs on other values. Changing the radius then would alter a running session, so 7 may
// show only after the next boot, while the user property is sent as soon as the answer is there.
TEST_F(Booting, ALateFetchChangesNoValueButNamesTheUser) {
    Boot({{"server.remote_config.latency", "9"}, {"remote.PLIX_click_radius", "7"}, {"version", "1.0.1"}});
    EXPECT_EQ(Logged("GAMEDATA: Time is up"), 1);
    RunSeconds(5);
    EXPECT_NE(GameData::Values().PLIX_click_radius, 7);
    const nlohmann::json isAdmin{{"name", "IsAdmin"}, {"value", "True"}};
    EXPECT_THAT(Journal("analytics", "setUserProperty"), testing::Contains(isAdmin));

    Boot();
    EXPECT_EQ(GameData::Values().PLIX_click_radius, 7);
}

// The second Init brings the count to 2 and adds a wait of zero, so the average halves: a first
// wait of 1.2 seconds would give (1.2 + 0) / 2 = 0.6. The zero still counts as a fetch and is not
// skipped.
TEST_F(Booting, AWaitThatIsTooShortToMeasureCountsAsZero) {
    Boot();
    const float first = UserData::RCRealTimeAvg();
    GameData::Instance()->Init();
    RunFrames();
    EXPECT_EQ(UserData::FetchRCCount(), 2);
    EXPECT_FLOAT_EQ(UserData::RCRealTimeAvg(), first / 2);
}

// The records fail in different ways, such as a list without entries or JSON that breaks off. The
// boot must still finish, with a well-formed chest interval and the counter at its default of 3.
TEST_F(Booting, UnusableRemoteRecordsDoNotStopIt) {
    Boot({{"remote.PLIX_chest_interval", R"({"chestIntervals":[]})"},
          {"remote.PLIX_zoom_drag_features", "{"},
          {"remote.PLIX_notification_pattern", "nonsense"},
          {"remote.PLIX_log_manager", ""}});
    EXPECT_TRUE(GameData::Values().PLIX_chest_interval.IsWellFormed());
    EXPECT_EQ(GameData::Values().PLIX_log_manager.autoCatchCounter, 3);
}

TEST_F(Booting, CountsSessionsByVersionAndFitsTheCamera) {
    Boot();
    EXPECT_EQ(Camera::Main()->orthographicSize, 19);
    Boot({{"screen", "1080x1920"}});
    EXPECT_EQ(InstallController::Instance()->versionStatus, VersionStatus::Continue);
    EXPECT_EQ(Camera::Main()->orthographicSize, 17.8f);
    EXPECT_NEAR(ScreenResolver::Instance()->GetMaxLevelWidth(), Camera::Main()->View().Width(), 0.01);
    // The third boot is the first one of its version, so the count for the version starts again at
    // 1 while the count for all versions goes on to 3. The earlier version stays in the list, in
    // the order of installation.
    Boot({{"version", "1.1"}});
    EXPECT_EQ(InstallController::Instance()->versionStatus, VersionStatus::Update);
    EXPECT_EQ(UserData::SessionCountThisVersion(), 1);
    EXPECT_EQ(UserData::SessionCountAllVersions(), 3);
    EXPECT_EQ(UserData::GetAllVersionsAsString(), "1.0,1.1");
}

using LogFile = Booting;

TEST_F(LogFile, HasItsThreeBlocksAndEveryLine) {
    Boot();
    // From a message with this prefix, a line that holds only a time with three decimals is
    // dropped, even with spaces around it; the one with two decimals stays. The next message has
    // no such prefix and keeps its time line.
    Console::Log("BRENIC/ADS: framework\n 12:34:56.789 \n12:34:56.78");
    Console::Log("other\n12:34:56.789");
    Logger::Log(LogType::Error, LogTopic::UI, "broken");
    Logger::Log(LogTopic::TODO, "unsorted");
    const std::string path = Logger::FilePath();
    // The last lines of a run are written too.
    RunSeconds(1);
    // No frame runs between these two lines and the restart, so they reach the file only if the
    // shutdown empties the queue. The path was taken earlier so that the file read below is the
    // one of the run that ended.
    Console::Log("one before last");
    Console::Log("last");
    Restart();

    const std::string file = Files::ReadText(path);
    // The repeat counts fix the size of the blocks: 29 lines of user info including the level, and
    // 23 of device info including the model. Adding or removing a field there means changing the
    // count here.
    EXPECT_THAT(file, ContainsRegex("^-{19} USER INFO START\nRegular Level: 0\n([^\n]*\n){28}-{19} USER INFO END\n"
                                    "-{19} DEVICE INFO START\nDevice Model: ([^\n]*\n){23}-{19} DEVICE INFO END\n"
                                    "-{19} LOG START\n[-0-9]{10}T[:0-9]{8} - Log - PLIX/PRELOAD: Preload Started\n"));
    EXPECT_THAT(file, HasSubstr("BRENIC/ADS: framework\n12:34:56.78\n"));
    EXPECT_THAT(file, HasSubstr("other\n12:34:56.789\n\n"));
    EXPECT_THAT(file, HasSubstr(" - Err - PLIX/UI: broken\n"));
    EXPECT_THAT(file, HasSubstr(" - Log - PLIX/TODO: unsorted\n"));
    EXPECT_THAT(file, HasSubstr(" - Log - last\n"));
}

TEST_F(LogFile, IsUploadedAfterAnErrorWithinTheLimit) {
    Boot({{"remote.PLIX_log_manager", R"({"autoCatchCounter":2,"excludedLogStrings":["harmless"]})"}});
    // The excluded error must neither upload nor use up the limit of 2, so "first" and "second"
    // make the two uploads and "third" makes none. The pause after each error lets its upload
    // happen before the next is logged, which is why the first file cannot contain "second".
    for (const char* error : {"harmless", "first", "second", "third"}) {
        Console::LogError(error);
        RunSeconds(2);
    }
    const auto uploads = Files::List(dataFolder.Path() / "server/bucket/admin/logs");
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_THAT(uploads[0], ContainsRegex("/AUTOCATCH_LOG_.+_[-0-9]{10}T[:0-9]{8}\\.txt$"));
    EXPECT_THAT(Files::ReadText(uploads[0]), AllOf(HasSubstr("Err - first"), Not(HasSubstr("Err - second"))));
}

TEST_F(LogFile, AFailedWriteDoesNotStopTheQueue) {
    Boot();
    RunSeconds(1);
    Files::Delete(Logger::FilePath());
    // A folder in the place of the file makes the write fail. The line is given up rather than
    // tried again, so "lost" stays missing even after the path is usable, and the queue goes on
    // with "kept".
    Files::CreateFolder(Logger::FilePath());
    Console::Log("lost");
    RunSeconds(1);
    Files::DeleteFolder(Logger::FilePath());
    Console::Log("kept");
    RunSeconds(1);
    EXPECT_THAT(Files::ReadText(Logger::FilePath()), AllOf(HasSubstr("kept"), Not(HasSubstr("lost"))));
}

}  // namespace
}  // namespace Plix
