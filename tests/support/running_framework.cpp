/*
 * Starts the framework on the simulated phone in two steps: Install restarts the engine and sets
 * up the scenes and the framework, and Launch goes on to start the application.
 */
#include "support/running_framework.h"

#include "brenic/startup/framework.h"
#include "engine/runtime/application.h"
#include "engine/scene/scenes.h"
#include "engine/time/time.h"

namespace Testing {

using namespace Engine;

void RunningFramework::Install(const SettingValues& settings, double secondsAway) {
    Restart(settings);
    // Moved before the framework is installed, so that its start-up already sees the time away.
    Clock::SetUtcNow(DateTime::UtcNow().AddSeconds(secondsAway));
    Scenes::Register("Game", [] {});
    Scenes::Register("Menu", [] {});
    Kleb::Brenic::Framework::Install();
}

void RunningFramework::Launch(const SettingValues& settings, double secondsAway) {
    // Enough for the SDKs to start and for the first fetch.
    constexpr double kStartUpSeconds = 0.5;
    Install(settings, secondsAway);
    Application::Start();
    RunSeconds(kStartUpSeconds);
}

}  // namespace Testing
