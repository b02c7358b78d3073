/*
 * Turns the text of a source into a tree of statements without evaluating anything. ParseSource
 * finds the parent of each line from its indentation, ParseLine splits the line at semicolons and
 * colons, and ParseStatement sorts the words of one piece into command, arguments and options.
 */
#include "levels/language/source.h"

#include <sstream>
#include <stdexcept>

namespace Content {
namespace {

Statement ParseStatement(const std::string& text, const std::string& place) {
    Statement statement{place};
    std::istringstream words(text);
    if (!(words >> statement.command)) throw std::runtime_error(place + ": a statement is empty");
    for (std::string word; words >> word;) {
        const std::size_t equals = word.find('=');
        // The first equals sign decides: r=2 is an option, a==2 an argument, and x=a==2 an option
        // with the value a==2.
        if (equals == std::string::npos || word[equals + 1] == '=') {
            statement.arguments.push_back(word);
        } else {
            statement.options.emplace_back(word.substr(0, equals), word.substr(equals + 1));
        }
    }
    return statement;
}

void ParseLine(const std::string& text, const std::string& place, Source& into) {
    const std::size_t end = text.find_first_of(";:");
    into.push_back(ParseStatement(text.substr(0, end), place));
    // After a colon the rest of the line goes into the new statement's body, so "a: b; c" puts
    // both b and c in a. A trailing separator leaves an empty statement, which throws.
    if (end != std::string::npos) ParseLine(text.substr(end + 1), place, text[end] == ':' ? into.back().body : into);
}

}  // namespace

const std::string* Statement::FindOption(const std::string& name) const {
    for (const auto& option : options) {
        if (option.first == name) return &option.second;
    }
    return nullptr;
}

Source ParseSource(const std::string& text, const std::string& fileName) {
    constexpr std::size_t kIndent = 2;
    Source source;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // The space is part of the comment sign, so that a colour such as #ff8000 survives.
        line = line.substr(0, line.find("# "));
        const std::size_t indent = line.find_first_not_of(' ');
        if (indent == std::string::npos) continue;

        const std::string place = fileName + ":" + std::to_string(number);
        Source* into = &source;
        // Follows the last statement at each level. Below "a: b", two spaces add to a and four add
        // to b; an odd space is ignored.
        for (std::size_t depth = 0; depth < indent / kIndent; ++depth) {
            if (into->empty()) throw std::runtime_error(place + ": indented too far");
            into = &into->back().body;
        }
        ParseLine(line, place, *into);
    }
    return source;
}

}  // namespace Content
