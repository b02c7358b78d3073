/*
 * Runs the example scene as a user would, by keys and by waiting, and judges it by its console
 * lines and by what is on the screen. The first fixture installs the frameworks, registers the
 * scene and starts it before each test. Key gives back the lines that one key press caused, so the
 * order of presses within a test matters. The last test sets up its own installation with
 * advertising, to see the view make room for a banner.
 */
#include <gmock/gmock.h>

#include "app/installation.h"
#include "engine/input/input.h"
#include "engine/runtime/application.h"
#include "engine/runtime/device.h"
#include "engine/scene/scenes.h"
#include "engine/ui/canvas.h"
#include "support/running_ads.h"
#include "tavix/example/example_scene.h"

namespace Kleb::Tavix::Example {
namespace {

using testing::ElementsAre;

class Examples : public Testing::RunningPhone {
protected:
    Examples() {
        App::InstallFrameworks();
        RegisterExampleScene();
        Application::Start(kExampleSceneName);
    }

    /// The example's own console lines that follow a key.
    std::vector<std::string> Key(const std::string& key, double seconds = 0.05) {
        // Emptied first, so that the result holds only what this key and the seconds after it
        // wrote.
        consoleLines.clear();
        Input::PressKey(key);
        Input::ReleaseKey(key);
        RunSeconds(seconds);
        // The frameworks' lines start with a capital; of the example's only those about the stream do.
        std::erase_if(consoleLines,
                      [](const auto& line) { return !std::islower(line[0]) && !Contains(ToLower(line), "stream"); });
        return consoleLines;
    }
};

TEST_F(Examples, TheKeysDriveTheEventsPoolsAndStream) {
    EXPECT_EQ(Logged("created poolable mono object"), 20);
    EXPECT_EQ(Logged("poolable object value set to 5"), 10);
    EXPECT_EQ(Logged("new class initialized with arguments: example 12323"), 1);
    EXPECT_THAT(Key("Escape"),
                ElementsAre("event received first", "event received first dead end", "event received second",
                            "event received second dead end", "event received third dead end"));
    EXPECT_THAT(Key("S"), ElementsAre("spawned poolable mono object", "example log: 1.2323  lazy"));
    EXPECT_THAT(Key("D"), ElementsAre("despawned poolable mono object"));
    // The one object that S spawned went back with the first D, so a second D finds nothing to
    // despawn and writes nothing.
    EXPECT_THAT(Key("D"), ElementsAre());
    EXPECT_THAT(Key("X"), ElementsAre(testing::StartsWith("changed poolable object model value to: "),
                                      "spawned poolable object"));
    // Numbering starts at 0, and streams 0 and 1 are already there.
    EXPECT_THAT(Key("Space"), ElementsAre("Added stream: 2"));
    // The pause does not cut short the stream being played: 0 still finishes within the 4 seconds,
    // but 1 does not start until the next P.
    EXPECT_THAT(Key("P", 4), ElementsAre("Paused stream", "Stream finished: 0"));
    EXPECT_THAT(Key("P", 4),
                ElementsAre("Unpaused stream", "Stream started: 1", "Stream finished: 1", "Stream started: 2"));
}

TEST_F(Examples, TheSceneCanBeReloadedMidStreamAndShowsItsViewInsideTheSafeArea) {
    RunSeconds(1);
    Scenes::Load(kExampleSceneName);
    // Counted from the reload and not from the start: 10.9 seconds have passed in all without the
    // view, and it is there 10.2 seconds after the reload.
    RunSeconds(9.9);
    EXPECT_FALSE(Shown("ExampleView"));
    RunSeconds(0.3);
    ASSERT_TRUE(Shown("ExampleView"));
    const Rect view = ScreenRectOf(Shown("ExampleView"));
    // A rectangle that equals its intersection with another lies wholly inside it.
    EXPECT_EQ(view.Intersection(Screen::Get().SafeArea()), view);
    // Once over both loads: the stream cut off by the reload neither finishes later nor reports
    // twice.
    EXPECT_EQ(Logged("Stream finished: 0"), 1);
    EXPECT_EQ(Logged("std::") + Logged("Exception"), 0);
}

using ExamplesWithAds = Testing::RunningAds;

TEST_F(ExamplesWithAds, TheViewStaysInsideTheSafeAreaAndAboveTheBanner) {
    using ::Kleb::Brenic::Core::UserData;
    using ::Kleb::Brenic::Monetization::Ads;
    Install({{"safe_area", "0,90,0,60"}});
    // The installations and the scene's registration come before Start, as in the other fixture's
    // constructor.
    Tavix::Install();
    RegisterExampleScene();
    Application::Start(kExampleSceneName);
    RunSeconds(0.5);
    UserData::SetProgress(10);
    consent = ::Kleb::Brenic::Privacy::PrivacyManager::AskConsentAsync(false);
    // Long enough for the view, which takes about 10 seconds to appear.
    RunSeconds(11);
    ASSERT_TRUE(Shown("ExampleView"));
    const Rect view = ScreenRectOf(Shown("ExampleView"));
    EXPECT_EQ(view.Intersection(Screen::Get().SafeArea()), view);

    Ads::Banner().Show();
    RunSeconds(1);
    // Stops the test here if the banner is missing, before its rectangle is asked for.
    ASSERT_TRUE(Shown("SampleBanner"));
    // Heights grow upwards, so the view's lower edge must lie above the banner's upper one.
    EXPECT_GT(ScreenRectOf(Shown("ExampleView")).min.y, ScreenRectOf(Shown("SampleBanner")).max.y);
}

}  // namespace
}  // namespace Kleb::Tavix::Example
