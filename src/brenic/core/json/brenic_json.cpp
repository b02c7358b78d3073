#include "brenic/core/json/brenic_json.h"

#include "brenic/core/json/safe_parser.h"

namespace Kleb::Brenic {
namespace {

/// Calls `visit` with each character of a JSON text and whether it stands inside a string.
template <class F>
void Walk(std::string_view text, F visit) {
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (c == '"' && !escaped) inString = !inString;
        escaped = c == '\\' && !escaped;
        visit(c, inString);
    }
}

/// Copies the strings of a JSON text as they are, and lets `reformat` append what stands for each other character.
template <class F>
std::string Reformat(std::string_view text, F reformat) {
    std::string result;
    Walk(text, [&](char c, bool inString) {
        if (inString) {
            result += c;
        } else {
            reformat(result, c);
        }
    });
    return result;
}

/// How many tabs indenting the text would take at its deepest.
int DeepestIndent(std::string_view text) {
    int indent = 0;
    int deepest = 0;
    Walk(text, [&](char c, bool inString) {
        if (inString) return;
        if (c == '{' || c == '[') deepest = std::max(deepest, ++indent);
        if (c == '}' || c == ']') --indent;
    });
    return deepest;
}

}  // namespace

void BrenicJson::TypeData::DescribeJson(JsonFields& fields) {
    fields("Name", Name, JsonAlias{"n"});
    fields("AssemblyName", AssemblyName, JsonAlias{"a"}, JsonIgnoreIfDefaultValue{});
}

JsonObject BrenicJson::Deserialize(std::string_view text) { return SafeParser::Execute(text); }

std::string BrenicJson::Prettify(std::string_view text) {
    // Each line is indented by its depth, so a nesting deeper than the reader takes, which nothing can read anyway,
    // stays as it came: the result is at most MAX_DEPTH + 2 times as long as the text.
    if (DeepestIndent(text) > SafeParser::MAX_DEPTH) return std::string(text);
    int indent = 0;
    const auto lineBreak = [&] { return '\n' + std::string(std::max(indent, 0), '\t'); };
    return Reformat(text, [&](std::string& result, char c) {
        if (c == '}' || c == ']') --indent, result += lineBreak();
        result += c;
        if (c == '{' || c == '[') ++indent, result += lineBreak();
        if (c == ',') result += lineBreak();
        if (c == ':') result += ' ';
    });
}

std::string BrenicJson::Uglify(std::string_view text) {
    return Reformat(text, [](std::string& result, char c) {
        if (c != ' ' && c != '\t' && c != '\n') result += c;
    });
}

}  // namespace Kleb::Brenic
