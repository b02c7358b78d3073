#pragma once

#include <string>
#include <vector>

namespace Content {

/// `command argument... option=value...`, with the statements after its colon and those indented below it.
struct Statement {
    /// "file:line".
    std::string place;
    std::string command;
    /// Unevaluated, like the options.
    std::vector<std::string> arguments;
    std::vector<std::pair<std::string, std::string>> options;
    std::vector<Statement> body;

    /// Null when the option is not given.
    const std::string* FindOption(const std::string& name) const;
};

using Source = std::vector<Statement>;

Source ParseSource(const std::string& text, const std::string& fileName);

}  // namespace Content
