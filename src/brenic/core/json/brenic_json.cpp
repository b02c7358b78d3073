#include "brenic/core/json/brenic_json.h"

#include "brenic/core/json/safe_parser.h"

namespace Kleb::Brenic {
namespace {

/// Copies the strings of a JSON text as they are, and lets `reformat` append what stands for each other character.
template <class F>
std::string Reformat(std::string_view text, F reformat) {
    std::string result;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (c == '"' && !escaped) inString = !inString;
        escaped = c == '\\' && !escaped;
        if (inString) {
            result += c;
        } else {
            reformat(result, c);
        }
    }
    return result;
}

}  // namespace

void BrenicJson::TypeData::DescribeJson(JsonFields& fields) {
    fields("Name", Name, JsonAlias{"n"});
    fields("AssemblyName", AssemblyName, JsonAlias{"a"}, JsonIgnoreIfDefaultValue{});
}

JsonObject BrenicJson::Deserialize(std::string_view text) { return SafeParser::Execute(text); }

std::string BrenicJson::Prettify(std::string_view text) {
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
