#pragma once

#include <optional>
#include <string>
#include <vector>

namespace App {

/// The command line.
struct Options {
    std::string dataFolder;
    std::string configFile;
    std::vector<std::string> assignments;
    std::string scene;
    bool headless = false;
    bool fast = false;
    std::string scriptFile;
    std::string framesFile;

    /// Gives the exit code when the program should end here, after the help or a complaint about an option.
    /// The settings must have been declared, since the help lists them.
    std::optional<int> Parse(int argc, const char* const* argv);
    /// Applies the configuration file, then the assignments. Throws Engine::SettingError.
    void ApplySettings() const;
};

constexpr int kUsageError = 2;

}  // namespace App
