#pragma once

#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/settings.h"
#include "engine/scene/scene_object.h"
#include "support/running_engine.h"

namespace Testing {

/// A fixture with the engine, the simulated phone and the local server, but no framework and no game.
///
/// Settings may be changed at any time with Engine::Settings::Set, except for the addresses: give those, and whatever
/// else is read once, to Restart.
class RunningPhone : public RunningEngine {
protected:
    using SettingValues = std::map<std::string, std::string>;

    RunningPhone();

    /// Ends the application, and installs the phone anew on the same data folder with the settings made so far and
    /// these.
    void Restart(const SettingValues& settings = {});

    /// The "args" of the journal's lines for a service, oldest first; of one call only, if that is given.
    std::vector<nlohmann::json> Journal(const std::string& service, const std::string& call = "") const;
    /// The parameters of each analytics event of that name, over all launches.
    std::vector<nlohmann::json> Events(const std::string& name) const;
    /// The "name" argument of each of a service's calls.
    std::vector<std::string> Names(const std::string& service, const std::string& call) const;
    /// The local server's log of a service: {"method", "path", "status", "bytes"}.
    std::vector<nlohmann::json> Requests(const std::string& service) const;

    /// The first active object of that name, or "Parent/Name"; null when there is none.
    static Engine::SceneObject* Shown(std::string_view name);
    /// Waits for the object to appear, and taps its middle.
    static void TapObject(std::string_view name);
    static void PressBack();
    /// Sends the application to the background for that long.
    static void Background(double seconds);
};

}  // namespace Testing
