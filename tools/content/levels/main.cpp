/*
 * Command line entry of the level tool. Run matches the command and the number of its arguments to
 * one job and returns false when nothing fits, which main answers with the usage text and exit
 * code 2. Exceptions from any job end up in main's handler, which prints the message and exits
 * with 1.
 */
#include <fmt/format.h>

#include "levels/output/preview.h"
#include "levels/output/publisher.h"

namespace {

constexpr const char* kUsage = R"(usage: make_levels ROOT build ASSETS       write the bundles and lists
       make_levels ROOT sheet PNG [ID]...  draw levels side by side; all, unless some are named
       make_levels ROOT outlines PNG ID    draw one level with its items' outlines
)";

/// False when the arguments make no command.
bool Run(const std::vector<std::string>& arguments) {
    if (arguments.size() < 3) return false;
    // Built before the command is looked at, so a project that fails to load is reported ahead of
    // a mistyped command.
    const Content::Project project(arguments[0]);
    const std::string& command = arguments[1];
    const std::string& output = arguments[2];
    std::vector<std::string> ids(arguments.begin() + 3, arguments.end());

    if (command == "build" && ids.empty()) {
        Content::Publish(project, output);
    } else if (command == "outlines" && ids.size() == 1) {
        Content::DrawOutlines(project, ids.front(), output);
    } else if (command == "sheet") {
        // Without names, the sheet shows the project's levels in the order it lists them.
        if (ids.empty()) {
            for (const Content::ListedLevel& level : project.Levels()) ids.push_back(level.id);
        }
        Content::DrawSheet(project, ids, output);
    } else {
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) try {
    if (Run({argv + 1, argv + argc})) return 0;
    fmt::print(stderr, "{}", kUsage);
    return 2;
} catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return 1;
}
