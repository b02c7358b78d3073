#pragma once

#include <gmock/gmock.h>

#include "support/folders.h"
#include "support/process.h"

namespace Testing {

/// A fixture that runs the built game as another process, any number of times on one data folder.
class Scenario : public testing::Test {
protected:
    struct Result {
        int exitCode;
        /// The console and the program's complaints.
        std::string output;
    };

    /// Runs a script headless and fast, with these KEY=VALUE settings. "@/" in it stands for the scratch folder.
    Result Run(const std::string& script, const std::vector<std::string>& settings = {});
    /// The same, and fails the test unless the script reaches its end, or its `kill`, without a logged exception.
    std::string Play(const std::string& script, const std::vector<std::string>& settings = {});
    /// Runs the program with exactly these options besides --data.
    Result RunWith(const std::vector<std::string>& options, const std::vector<std::string>& environment = {});

    /// The command that starts the game on this fixture's data folder.
    std::vector<std::string> Command(const std::vector<std::string>& options) const;
    /// Writes a file in the scratch folder and gives its path.
    std::string WriteScratch(const std::string& name, const std::string& content) const;
    std::filesystem::path Scratch() const { return _folder.Path(); }
    std::filesystem::path Data() const { return _folder.Path() / "data"; }

private:
    TemporaryFolder _folder;
};

}  // namespace Testing
