/*
 * Runs the built game as a child process and gives back its exit code and output. Play calls Run,
 * which writes the script to a file and turns the settings into options for RunWith. The data
 * folder belongs to the fixture, so a later run finds what an earlier one saved.
 */
#include "support/scenario.h"

#include <csignal>
#include <fstream>

#include "engine/core/strings.h"

namespace Testing {

std::vector<std::string> Scenario::Command(const std::vector<std::string>& options) const {
    std::vector<std::string> command{BuildFolder() / "vondrel", "--data", Data()};
    command.insert(command.end(), options.begin(), options.end());
    return command;
}

std::string Scenario::WriteScratch(const std::string& name, const std::string& content) const {
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before its path is handed out.
    std::ofstream(Scratch() / name) << Engine::ReplaceAll(content, "@/", Scratch().string() + "/");
    return Scratch() / name;
}

Scenario::Result Scenario::RunWith(const std::vector<std::string>& options,
                                   const std::vector<std::string>& environment) {
    Process game(Command(options), Scratch() / "output.txt", environment);
    const int exitCode = game.Wait();
    return {exitCode, game.Output()};
}

Scenario::Result Scenario::Run(const std::string& script, const std::vector<std::string>& settings) {
    std::vector<std::string> options{"--headless", "--fast", "--script", WriteScratch("script.txt", script)};
    for (const std::string& setting : settings) options.insert(options.end(), {"--set", setting});
    return RunWith(options);
}

std::string Scenario::Play(const std::string& script, const std::vector<std::string>& settings) {
    const auto [exitCode, output] = Run(script, settings);
    // A script that ends in `kill` dies of SIGKILL, which is 9, so Wait gives 128 + 9 = 137.
    // Trimming lets a script end in a line break.
    EXPECT_EQ(exitCode, Engine::Trim(script).ends_with("kill") ? 128 + SIGKILL : 0) << output;
    EXPECT_THAT(output, testing::Not(testing::HasSubstr("[Exception]")));
    return output;
}

}  // namespace Testing
