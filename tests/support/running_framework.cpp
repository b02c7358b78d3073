#include "support/running_framework.h"

#include "brenic/startup/framework.h"
#include "engine/runtime/application.h"
#include "engine/scene/scenes.h"
#include "engine/time/time.h"

namespace Testing {

using namespace Engine;

void RunningFramework::Install(const SettingValues& settings, double secondsAway) {
    Restart(settings);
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

std::vector<nlohmann::json> RunningFramework::Events(const std::string& name) const {
    std::vector<nlohmann::json> found;
    for (auto& call : Journal("analytics", "logEvent")) {
        if (call["name"] == name) found.push_back(call["params"]);
    }
    return found;
}

std::vector<std::string> RunningFramework::Names(const std::string& service, const std::string& call) const {
    std::vector<std::string> names;
    for (auto& args : Journal(service, call)) names.push_back(args["name"]);
    return names;
}

}  // namespace Testing
