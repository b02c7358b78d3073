/*
 * Reads the command line into plain fields, and later turns the configuration file and the
 * assignments into settings. Parse sets nothing, so a run that ends at the help leaves the
 * settings as declared. A bad option becomes an exit code, while a bad setting is thrown for the
 * caller to report.
 */
#include "app/options.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include <CLI/CLI.hpp>
#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/core/format.h"
#include "engine/core/ordered_json.h"
#include "engine/core/settings.h"

namespace App {
namespace {

using namespace Engine;

// An empty XDG_DATA_HOME counts as unset. Without HOME either, the folder lies below the current
// directory, as ./.local/share/vondrel.
std::string DefaultDataFolder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return Format("{}/vondrel", data);
    const char* home = std::getenv("HOME");
    return Format("{}/.local/share/vondrel", home ? home : ".");
}

// A declared key that ends in a dot stands for a family of keys, so "remote." is listed as
// "remote.<KEY>".
std::string SettingsHelp() {
    std::string help = "Settings:\n";
    for (const Setting& setting : Settings::Declared()) {
        const std::string key = setting.key.ends_with('.') ? setting.key + "<KEY>" : setting.key;
        help += fmt::format("  {:34} {}\n", key, setting.help);
    }
    return help;
}

/// {"remote": {"KEY": 1}} means the same as {"remote.KEY": 1}. An object below a whole key is that key's JSON text.
void ApplyConfig(const std::string& prefix, const nlohmann::ordered_json& object) {
    const auto declared = Settings::Declared();
    for (const auto& [name, value] : object.items()) {
        const std::string key = prefix + name;
        const auto isBelow = [&](const Setting& setting) { return setting.key.starts_with(key + "."); };
        // Whether to descend depends on the declared keys, not on the JSON alone. "server" holding
        // {"latency": 1} descends, because server.latency is declared, and sets that key to "1".
        // An object at remote.KEY has no declared key below it, so it is stored whole as text.
        if (value.is_object() && std::ranges::any_of(declared, isBelow)) {
            ApplyConfig(key + ".", value);
        } else {
            // A string goes in without its JSON quotes, which dump() would keep; other values go
            // in as JSON text, such as true or 0.5.
            Settings::Set(key, value.is_string() ? value.get<std::string>() : value.dump());
        }
    }
}

}  // namespace

std::optional<int> Options::Parse(int argc, const char* const* argv) {
    CLI::App command("Vondrel, a hidden-object game, in a simulated phone");
    dataFolder = DefaultDataFolder();
    command.add_option("--data", dataFolder, "Where the phone keeps everything")->type_name("DIR");
    command.add_option("--config", configFile, "Settings as a JSON object")->check(CLI::ExistingFile);
    // Without extra arguments one --set takes a single KEY=VALUE, not the words that follow it.
    command.add_option("--set", assignments, "One setting; may be repeated")
        ->type_name("KEY=VALUE")
        ->allow_extra_args(false);
    command.add_option("--scene", scene, "Start in this scene instead of the splash")->type_name("NAME");
    command.add_flag("--headless", headless, "Draw off screen");
    command.add_flag("--fast", fast, "Step a virtual clock, and draw only for screenshots");
    command.add_option("--script", scriptFile, "Act out a script; - reads standard input")->type_name("FILE");
    command.add_option("--frames", framesFile, "Write each frame's timings as CSV")->type_name("FILE");
    command.footer(SettingsHelp);
    try {
        command.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 throws for --help as well. exit() prints the help or the complaint and returns 0
        // for the help, and its various error codes are all turned into kUsageError.
        return command.exit(error) == 0 ? 0 : kUsageError;
    }
    return std::nullopt;
}

void Options::ApplySettings() const {
    if (!configFile.empty()) {
        std::ifstream file(configFile);
        const auto config = ParseOrderedJson(std::string(std::istreambuf_iterator<char>(file), {}));
        if (!config.is_object()) throw SettingError(Format("{} does not hold a JSON object", configFile));
        ApplyConfig("", config);
    }
    for (const std::string& assignment : assignments) Settings::Assign(assignment);
}

}  // namespace App
