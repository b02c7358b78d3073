/*
 * Plays the real frame loop through leaving and coming back, then judges it by the log of draw
 * calls. A sequence inside the loop notes frame numbers and times while it waits and fetches, and
 * quits the application at the end. Only then does Run return, so the checks compare finished
 * notes with a finished log.
 */
#include "app/frame_loop.h"

#include <chrono>

#include <gmock/gmock.h>

#include "engine/core/console.h"
#include "engine/core/format.h"
#include "engine/core/static.h"
#include "engine/net/http.h"
#include "engine/runtime/application.h"
#include "engine/time/sequence.h"
#include "engine/time/time.h"
#include "engine/ui/node.h"
#include "server/local_server.h"
#include "support/folders.h"
#include "support/process.h"

namespace {

using namespace Engine;

/// The engine on the real clock, off screen, with the local server, played by the frame loop itself.
class FrameLoop : public testing::Test {
protected:
    FrameLoop() {
        Application::Open(folder.Path() / "data");
        Console::SetQuiet(true);
        Application::SetTargetFrameRate(kFrameRate);
    }
    ~FrameLoop() override {
        // Runs before the folder member is destroyed, so the data folder still exists during
        // shutdown.
        Application::Shutdown();
        ResetStatics();
    }

    /// The draw calls of each frame, by its number.
    std::map<int, int> Run() const {
        const std::string log = folder.Path() / "frames.csv";
        App::RunFrameLoop({.headless = true, .framesFile = log}, [] { return 0; });
        std::map<int, int> drawCalls;
        for (const std::string& line : SplitNonEmpty(Testing::ReadFile(log), "\n")) {
            const auto cells = Split(line, ",");
            // Lines whose first cell is not a number, such as a header, are skipped. The fourth
            // cell holds the draw calls.
            if (const auto frame = ParseInt(cells.at(0))) drawCalls[*frame] = ParseInt(cells.at(3)).value();
        }
        return drawCalls;
    }

    static constexpr int kFrameRate = 60;
    Testing::TemporaryFolder folder;
};

TEST_F(FrameLoop, AwayItDrawsNothingAndRestsYetEndsItsWaitsAndTransfersAndDrawsAtOnceOnReturn) {
    constexpr float kAnswerSeconds = 0.6f;
    constexpr float kWaitSeconds = 0.3f;
    // Ten frames a second, and one for each thing that ends, where play would run at the full rate. The bound
    // follows the time really spent away, so that a slow machine stretches it alike.
    constexpr float kRestingRate = 10;
    constexpr int kFramesForWhatEnds = 5;
    // The answer takes longer than the wait, so the two end in different frames while the
    // application is away.
    const Server::LocalServer server({.stateFolder = folder.Path(), .settings = [] {
                                          return Server::SettingMap{{"server.latency", ToText(kAnswerSeconds)}};
                                      }});
    // Gives the foreground frames something to draw; without it, zero draw calls while away would
    // prove nothing.
    Node::Root("Canvas").AsCanvas(0, Canvas::Space::Overlay).Child("Plate").Stretch().Fill(Color::White());

    struct {
        int left = 0;
        int waited = 0;
        int back = 0;
        int status = 0;
        std::chrono::steady_clock::time_point leftAt, backAt;
    } frame;
    SceneObject* host = Node::Root("Host");
    host->MakeSystemObject();
    // Capturing locals by reference works because the loop plays the sequence before this function
    // returns.
    StartSequence(host, [&]() -> Sequence {
        co_await WaitForSecondsRealtime(0.2f);
        Application::Leave();
        // Read right after leaving, so the current frame already counts as away and must draw
        // nothing.
        frame.left = Time::FrameCount();
        frame.leftAt = std::chrono::steady_clock::now();
        const Future<HttpResponse> probe = Http::Get(server.Address() + "/generate_204");
        co_await WaitForSecondsRealtime(kWaitSeconds);
        frame.waited = Time::FrameCount();
        frame.status = (co_await probe).status;
        Application::ComeBack();
        frame.back = Time::FrameCount();
        frame.backAt = std::chrono::steady_clock::now();
        co_await WaitForSecondsRealtime(0.2f);
        Application::Quit();
    });
    const std::map<int, int> drawCalls = Run();

    EXPECT_EQ(frame.status, 204);
    // These two stop the test at once, because the checks below rely on this order of frames.
    ASSERT_LT(frame.left, frame.waited);
    ASSERT_LT(frame.waited, frame.back);
    // Shows that the plate was drawn before leaving.
    EXPECT_GT(drawCalls.at(frame.left - 1), 0);
    // Collects the frame numbers, so that a failure names the frames that drew.
    std::vector<int> drawnAway;
    for (int away = frame.left; away < frame.back; ++away)
        if (drawCalls.at(away) > 0) drawnAway.push_back(away);
    EXPECT_THAT(drawnAway, testing::IsEmpty());
    const float secondsAway = std::chrono::duration<float>(frame.backAt - frame.leftAt).count();
    // About 0.6 seconds away allows 6 + 5 = 11 frames, where the full rate would give about 36.
    EXPECT_LE(frame.back - frame.left, static_cast<int>(secondsAway * kRestingRate) + kFramesForWhatEnds)
        << secondsAway << " s away";
    // The frame of the return must itself draw, not just the one after it.
    EXPECT_GT(drawCalls.at(frame.back), 0);
    EXPECT_GT(drawCalls.at(frame.back + 1), 0);
}

}  // namespace
