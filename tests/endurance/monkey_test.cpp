#include <gmock/gmock.h>

#include "app/gestures.h"
#include "app/scene_dump.h"
#include "engine/core/format.h"
#include "engine/input/input.h"
#include "engine/runtime/device.h"
#include "engine/storage/prefs.h"
#include "engine/time/time.h"
#include "player.h"

namespace Testing {
namespace {

using namespace Engine;

constexpr int kActionsBetweenChecks = 100;
constexpr int kActionsBetweenRestarts = 1000;

/// Does whatever comes into its head. The parameter is its seed.
class Monkey : public Player, public testing::WithParamInterface<int> {
protected:
    Vec2 Anywhere() { return Screen::Get().Area().At({dice.Value(), dice.Value()}); }

    void TapAnyControl() {
        const auto controls = ReachableControls();
        if (controls.empty()) return;
        const auto& [name, point] = controls[dice.Next() % controls.size()];
        consoleLines.push_back("The monkey taps " + name);
        Act(App::Gestures::Tap(point));
    }

    void DoSomething() {
        const int roll = dice.Range(0, 100);
        if (roll < 15) return Act(App::Gestures::Tap(Anywhere()));
        if (roll < 45) return TapAnyControl();
        if (roll < 65) return void(TapATarget());
        if (roll < 77) return Act(App::Gestures::Drag(Anywhere(), Anywhere(), dice.Range(0.0f, 0.3f)));
        if (roll < 85) return Act(App::Gestures::Pinch(Anywhere(), dice.Range(0.2f, 3.0f), dice.Range(0.0f, 0.3f)));
        if (roll < 91) return Act(App::Gestures::PressKey(std::string(Input::kBackKey)));
        if (roll < 93) return Act(App::Gestures::Background(std::pow(10.0f, dice.Range(0.0f, 5.0f))));
        if (roll < 95) return Settings::Set("network", dice.Range(0, 3) == 0 ? "off" : "on");
        if (roll < 96) return Clock::SetUtcNow(DateTime::UtcNow().AddDays(dice.Range(-3.0f, 3.0f)));
        RunSeconds(dice.Range(0.0f, 1.0f));
    }
};

TEST_P(Monkey, NeverBreaksTheGameNorLeavesItDeaf) {
    dice = Random(GetParam());
    Settings::Set("seed", ToText(GetParam()));
    // The day decides the mission, so a seed plays the same game only on the same date.
    Settings::Set("time", "2026-12-26T12:00:00Z");
    Settings::Set("server.latency", "0");
    // One of them starts as a new player, and the others further in, where there are missions and advertisements.
    if (GetParam() > 0) Prefs::SetInt("PLIX_RegularLevel", 3 * GetParam());

    for (int action = 0; action < Rounds(400, 12'500) && !HasFailure(); ++action) {
        if (action % kActionsBetweenRestarts == 0) Boot();
        DoSomething();
        RunFrames(dice.Range(0, 8));
        if ((action + 1) % kActionsBetweenChecks != 0) continue;
        Settings::Set("network", "on");
        ASSERT_TRUE(FindOneItem()) << "No find is possible after action " << action << ":\n" << App::DumpScene();
        if (!HasFailure()) consoleLines.clear();
    }
    // A caught exception that goes to the crash reports is logged as an error only.
    EXPECT_THAT(Journal("crash_reports", "logException"), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Seeds, Monkey, testing::Range(0, 8));

}  // namespace
}  // namespace Testing
