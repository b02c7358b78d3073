#include <algorithm>
#include <csignal>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include "engine/core/format.h"
#include "engine/math/math.h"
#include "support/scenario.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace std::chrono_literals;

/// The game in a real window on a display of its own, played with a real mouse and keyboard. The script only watches.
class Window : public Scenario {
protected:
    void SetUp() override {
        ASSERT_TRUE(_server.WaitForOutput("\n"));
        _display = Format("DISPLAY=:{}", Trim(_server.Output()));
        const std::string pipe = Scratch() / "commands";
        mkfifo(pipe.c_str(), 0600);
        _commands.open(pipe, std::ios::in | std::ios::out);
        game.emplace(
            Command({"--script", pipe, "--frames", Scratch() / "frames", "--set", "permission.notifications=granted"}),
            Scratch() / "game.txt", std::vector<std::string>{_display, "WAYLAND_DISPLAY", "ALSOFT_DRIVERS=oss"});
    }

    // A server that is killed outright leaves its lock behind.
    void TearDown() override {
        game.reset();
        _server.Signal(SIGTERM);
        _server.Wait();
    }

    /// Has the script wait for something, and gives the scene as it then stands.
    nlohmann::json After(const std::string& command) {
        const std::string file = Scratch() / Format("dump{}.json", ++_dumps);
        _commands << command << "\ndump " << file << std::endl;
        scriptLines += static_cast<int>(std::ranges::count(command, '\n')) + 2;
        while (true) {
            if (auto dump = nlohmann::json::parse(ReadFile(file), nullptr, false); dump.is_array()) return dump;
            // The program's own complaint, or a sanitizer's report, which ends it.
            const std::string output = game->Output();
            if (Contains(output, "vondrel: ") || Contains(output, "Sanitizer:")) throw std::runtime_error(output);
            std::this_thread::sleep_for(20ms);
        }
    }

    void Use(const std::string& action) {
        Process tool(Split("xdotool " + action, " "), Scratch() / "xdotool.txt", {_display});
        ASSERT_EQ(tool.Wait(), 0) << tool.Output();
    }

    std::array<float, 4> RectOf(const std::string& path) {
        // The second wait is there so that a slow machine too plays more than one frame between two looks.
        for (const auto& object : After("wait 0.4\nwait 0.4")) {
            if (object["path"].get<std::string>().ends_with(path)) return object["rect"];
        }
        throw std::runtime_error(path + " is not in the scene");
    }

    /// Moves the mouse onto an object, once that has come to rest.
    void PointAt(const std::string& path) {
        const auto centre = [&] {
            const auto [x, y, width, height] = RectOf(path);
            return Vec2(x + width / 2, y + height / 2);
        };
        Vec2 before = centre(), now = centre();
        while (Distance(before, now) > 2) before = std::exchange(now, centre());
        // The window stands in the middle of the display, 552 pixels high.
        const Vec2 point = Vec2(500, 300) + (now - Vec2(540, 1200)) * (552 / 2400.0f);
        Use(Format("mousemove {} {}", RoundToInt(point.x), RoundToInt(point.y)));
    }

    void Click(const std::string& path) {
        PointAt(path);
        Use("click 1");
    }

    /// Ends the script, and so the game, and gives its exit code.
    int EndScript() {
        _commands.close();
        return game->Wait();
    }

    /// The draw calls of each frame that acted out the line of the script, in order; known once the game has ended.
    std::vector<int> DrawCallsAt(int scriptLine) const {
        std::vector<int> drawCalls;
        for (const std::string& line : SplitNonEmpty(ReadFile(Scratch() / "frames"), "\n")) {
            const auto cells = Split(line, ",");
            if (ParseInt(cells.at(4)) == scriptLine) drawCalls.push_back(ParseInt(cells.at(3)).value());
        }
        return drawCalls;
    }

    std::optional<Process> game;
    /// How many lines the script has been given so far.
    int scriptLines = 0;

private:
    // It prints the number of the first free display, after complaints about those that are taken.
    Process _server{{"sh", "-c", "exec Xvfb -displayfd 1 -screen 0 1000x600x24 -nolisten tcp -noreset 2>/dev/null"},
                    Scratch() / "display.txt"};
    std::string _display;
    std::fstream _commands;
    int _dumps = 0;
};

TEST_F(Window, TheTutorialIsPlayedWithMouseAndWheelAloneAndWithoutASoundDevice) {
    // The splash does not wait long for the first level: on a slow machine it gives way to the main menu.
    After("until log \"Preload Finished\" 120\nwait 3");
    if (Contains(game->Output(), "Game status changed: MainMenu")) Click("/RegularPlay");
    After("until object PointingHand 60");
    Click("teddy_bear/Collider");
    After("wait 1\nuntil object PointingHand");
    Click("watermelon/Collider");
    After("until object PinchHand");
    PointAt("soccer_ball/Collider");
    Use("click --repeat 6 --delay 40 4");
    After("until object PointingHand");
    Click("soccer_ball/Collider");
    After("until log \"Panel opened: Tutorial\"");
    for (const char* item : {"guitar", "kite"}) {
        After("until log \"Panel opened: Tutorial\"\nwait 1\nwait 1");
        Use("mousemove 500 230 click 1");
        Click(Format("{}/Collider", item));
    }
    Click("turtle/Collider");
    After("until log \"Menu opened: RegularLevelEnd\" 60\nwait 4");

    Click("/RegularPlay");
    After("until log \"Menu opened: RegularGameplay\"\nwait 1");
    Use("key Escape");
    After("until log \"Game status changed: LevelPaused\"");
    EXPECT_THAT(game->Output(), testing::HasSubstr("sound"));
    EXPECT_THAT(game->Output(), testing::Not(testing::HasSubstr("[Exception]")));
    // Its way out is checked too.
    EXPECT_EQ(EndScript(), 0) << game->Output();
}

TEST_F(Window, MinimisedItDrawsNothingAndRestsAndRestoredItDrawsAtOnce) {
    // The splash does not wait long for the first level: on a slow machine it gives way to the main menu.
    After("until log \"Preload Finished\" 120\nwait 3");
    if (Contains(game->Output(), "Game status changed: MainMenu")) Click("/RegularPlay");
    After("until log \"Game status changed: Gameplay\" 120");
    // Without a window manager, taking the window off the display is what minimising it looks like.
    Use("search --name Vondrel windowunmap --sync");
    // Each step is a line of the script, and its dump the next: "wait 3" is the time away.
    const int awayLine = scriptLines + 2;
    After("wait 1\nwait 3");
    Use("search --name Vondrel windowmap --sync");
    After("wait 1");
    ASSERT_EQ(EndScript(), 0) << game->Output();

    // Ten frames a second at most, where play runs sixty.
    constexpr int kMostFrames = 3 * 10 + 3;
    const std::vector<int> away = DrawCallsAt(awayLine);
    EXPECT_THAT(away, testing::Each(0));
    EXPECT_THAT(away, testing::SizeIs(testing::AllOf(testing::Gt(0), testing::Le(kMostFrames))));
    // From the frame of the return on, every frame is drawn.
    std::vector<int> later = DrawCallsAt(awayLine + 1);
    const std::vector<int> back = DrawCallsAt(awayLine + 2);
    later.insert(later.end(), back.begin(), back.end());
    const auto drawn = std::ranges::find_if(later, [](int drawCalls) { return drawCalls > 0; });
    ASSERT_NE(drawn, later.end());
    EXPECT_THAT(std::vector<int>(drawn, later.end()), testing::Each(testing::Gt(0)));
}

}  // namespace
}  // namespace Testing
