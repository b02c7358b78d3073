/*
 * Runs the game as a program of its own and checks its exit codes, messages and output files. Bad
 * options end with code 2, failing scripts and an unusable data folder with code 1. In a script,
 * "@/" stands for the scratch folder, where the tests pick up the files.
 */
#include <fstream>

#include "engine/render/bitmap.h"
#include "support/scenario.h"

namespace Testing {
namespace {

using testing::HasSubstr;
using Program = Scenario;

TEST_F(Program, ABadOptionOrSettingIsNamedAndEndsWithCodeTwo) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--fly"}, "--fly"},
        {{"--set", "colour=red"}, "colour"},
        {{"--set", "screen=wide"}, "screen"},
        {{"--config", WriteScratch("bad.json", R"({"network": "maybe"})")}, "network"},
        {{"--headless", "--scene", "Nowhere"}, "Nowhere"}};
    // The cases mix unknown names with known names that have a bad value; the message has to name
    // the culprit in both.
    for (const auto& [options, culprit] : cases) {
        const Result result = RunWith(options);
        EXPECT_EQ(result.exitCode, 2) << culprit;
        EXPECT_THAT(result.output, HasSubstr(culprit));
    }
}

TEST_F(Program, AFailingScriptNamesItsLine) {
    for (const std::string line :
         {"until log \"never\" 0.1", "tap Nothing", "wait soon", "background -5", "dance", "set colour=red"}) {
        const Result result = Run("wait 0.1\n\n" + line);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_THAT(result.output, HasSubstr("line 3 (" + line));
    }
}

TEST_F(Program, AScriptHoldsTypesAndPressesKeys) {
    // Left puts the caret between q and x, Backspace removes the q, and "j k" goes in before the
    // x: zqx, zx, zj kx.
    Play(R"(
        until object PointingHand 60
        hold 540 1200 1.2
        tap 540 10
        until object HomePage 1
        tap RemoteTab
        tap RemoteValue
        type "zqx"
        key Left
        key Backspace
        type "j k"
        dump @/dump.json
    )",
         {"debug=on", "permission.notifications=granted"});
    EXPECT_THAT(ReadFile(Scratch() / "dump.json"), HasSubstr("zj kx"));
}

TEST_F(Program, AMissingDisplayOrAnUnusableDataFolderGivesAClearMessage) {
    EXPECT_THAT(RunWith({}, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_RUNTIME_DIR"}).output,
                HasSubstr("no display"));
    std::filesystem::remove_all(Data());
    // A plain file now holds the folder's name, and the temporary stream closes it before the game
    // starts.
    std::ofstream(Data()) << "a file in the way";
    const Result result = Run("wait 1");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.output, HasSubstr("cannot be written"));
}

TEST_F(Program, ASecondGameOnTheSameFolderIsRefused) {
    const Process first(Command({"--headless", "--set", "debug=on"}), Scratch() / "first.txt");
    // The second game must not start before the first has got going, or it might take the folder
    // itself.
    ASSERT_TRUE(first.WaitForOutput("Instance created"));
    EXPECT_THAT(Run("wait 1").output, HasSubstr("Another game is using"));
}

TEST_F(Program, PicturesDumpsAndTimingsFollowTheConfiguration) {
    const std::string config =
        WriteScratch("tablet.json", R"({"screen": "2048x2732", "remote": {"PLIX_healthV2": 5}})");
    const std::string script = WriteScratch("script", "screenshot @/shot.png\ndump @/dump.json");
    const Result result =
        RunWith({"--headless", "--config", config, "--script", script, "--frames", Scratch() / "frames"});
    // A failed run may leave no files, so the test stops here before it reads any.
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(Engine::Bitmap::Decode(Engine::ToBytes(ReadFile(Scratch() / "shot.png")))->height, 2732);
    EXPECT_THAT(ReadFile(Scratch() / "dump.json"), HasSubstr("\"rect\""));
    // The last frame acted out the script's last line, and waited for a processor for so many milliseconds.
    EXPECT_THAT(ReadFile(Scratch() / "frames"),
                AllOf(testing::StartsWith("frame,logic_ms,draw_ms,draw_calls,script_line,wait_ms\n1,"),
                      testing::ContainsRegex(",2,[0-9]+\\.[0-9]{3}\n$")));
}

}  // namespace
}  // namespace Testing
