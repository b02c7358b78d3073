/*
 * Puts the simulated phone on top of the engine and lets a test act on it and read what it
 * recorded. Journal reads the phone's own log and Requests the local server's; Events and Names
 * narrow down what Journal returns. These files are read afresh on each call, so a result is a
 * snapshot. The touch helpers run the frames that the input needs to take effect.
 */
#include "support/running_phone.h"

#include <fstream>

#include "app/installation.h"
#include "engine/input/input.h"
#include "engine/runtime/application.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"

namespace Testing {
namespace {

using namespace Engine;

std::vector<nlohmann::json> LinesOf(const std::filesystem::path& path, const std::string& service) {
    std::vector<nlohmann::json> lines;
    std::ifstream file(path);
    for (std::string text; std::getline(file, text);) {
        // With exceptions turned off, a line that does not parse gives a discarded value, which is
        // not an object and is skipped.
        auto line = nlohmann::json::parse(text, nullptr, false);
        if (line.is_object() && line["service"] == service) lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace

RunningPhone::RunningPhone() {
    App::DeclareSettings();
    App::InstallPhone();
}

void RunningPhone::Restart(const SettingValues& settings) {
    // Copied before the restart, which forgets all static state, the settings included.
    const auto kept = Settings::WithPrefix("");
    RestartEngine();
    App::DeclareSettings();
    for (const auto& [key, value] : kept) Settings::Set(key, value);
    // Goes last, so that a new value wins over a kept one. Both are in place before the phone is
    // installed, for what it reads only once.
    for (const auto& [key, value] : settings) Settings::Set(key, value);
    App::InstallPhone();
}

std::vector<nlohmann::json> RunningPhone::Journal(const std::string& service, const std::string& call) const {
    std::vector<nlohmann::json> args;
    for (auto& line : LinesOf(dataFolder.Path() / "phone/journal.jsonl", service)) {
        if (call.empty() || line["call"] == call) args.push_back(line["args"]);
    }
    return args;
}

std::vector<nlohmann::json> RunningPhone::Events(const std::string& name) const {
    std::vector<nlohmann::json> found;
    for (auto& call : Journal("analytics", "logEvent")) {
        if (call["name"] == name) found.push_back(call["params"]);
    }
    return found;
}

std::vector<std::string> RunningPhone::Names(const std::string& service, const std::string& call) const {
    std::vector<std::string> names;
    for (auto& args : Journal(service, call)) names.push_back(args["name"]);
    return names;
}

std::vector<nlohmann::json> RunningPhone::Requests(const std::string& service) const {
    const std::filesystem::path shared = Settings::Get("server.folder");
    // A server folder given in the settings takes the place of the one inside the data folder.
    return LinesOf((shared.empty() ? dataFolder.Path() / "server" : shared) / "requests.jsonl", service);
}

SceneObject* RunningPhone::Shown(std::string_view name) { return World::Get().FindActive(name); }

void RunningPhone::TapObject(std::string_view name) {
    // On failure this returns from TapObject only; the calling test goes on.
    ASSERT_TRUE(RunUntil([&] { return Shown(name) != nullptr; })) << name << " does not appear";
    // Brings positions up to date, so that the tap lands where the object is now.
    Layout::RebuildAll();
    Tap(ScreenRectOf(Shown(name)).Center());
    RunFrames();
}

void RunningPhone::PressBack() {
    Input::PressKey(std::string(Input::kBackKey));
    Input::ReleaseKey(std::string(Input::kBackKey));
    RunFrames(3);
}

void RunningPhone::Background(double seconds) {
    Application::Leave();
    RunFrames();
    // The time passes in one jump, with no frames run in between.
    Clock::Skip(seconds);
    Application::ComeBack();
    RunFrames();
}

}  // namespace Testing
