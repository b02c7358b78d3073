#include "brenic/core/json/brenic_json.h"

#include "brenic/core/json/safe_parser.h"

namespace Kleb::Brenic {
namespace {

/// Calls `visit` with the offset of each character of a JSON text and whether it stands inside a string, while it
/// returns true. Whether it went through the whole text.
template <class F>
bool Walk(std::string_view text, F visit) {
    bool inString = false;
    bool escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"' && !escaped) inString = !inString;
        escaped = c == '\\' && !escaped;
        if (!visit(i, inString)) return false;
    }
    return true;
}

/// How many times longer than the text its indented form may grow.
constexpr std::size_t kMostGrowth = 64;

/// Room for the indents of a text of ordinary depth, as a part of its length.
constexpr std::size_t kIndentRoom = 2;

}  // namespace

void BrenicJson::TypeData::DescribeJson(JsonFields& fields) {
    fields("Name", Name, JsonAlias{"n"});
    fields("AssemblyName", AssemblyName, JsonAlias{"a"}, JsonIgnoreIfDefaultValue{});
}

JsonObject BrenicJson::Deserialize(std::string_view text) { return SafeParser::Execute(text); }
JsonObject BrenicJson::Deserialize(std::string_view text, const JsonMap& known) {
    return SafeParser::Execute(text, &known);
}

std::string BrenicJson::Prettify(std::string_view text) {
    // Every line is indented by its depth, so a deep nesting would grow with the square of its length: a text that
    // would grow by too much stays as it came.
    const std::size_t most = text.size() * kMostGrowth;
    std::string result;
    result.reserve(text.size() + text.size() / kIndentRoom);
    int indent = 0;
    // What lies between the characters that break lines is copied in runs.
    std::size_t copied = 0;
    const auto copyTo = [&](std::size_t end) {
        result.append(text.substr(copied, end - copied));
        copied = end;
    };
    const auto lineBreak = [&] {
        result += '\n';
        result.append(static_cast<std::size_t>(std::max(indent, 0)), '\t');
        return result.size() <= most;
    };
    const bool fits = Walk(text, [&](std::size_t i, bool inString) {
        const char c = text[i];
        if (inString) return true;
        if (c == '}' || c == ']') {
            copyTo(i);
            --indent;
            return lineBreak();
        }
        if (c == '{' || c == '[') {
            copyTo(i + 1);
            ++indent;
            return lineBreak();
        }
        if (c == ',') {
            copyTo(i + 1);
            return lineBreak();
        }
        if (c == ':') {
            copyTo(i + 1);
            result += ' ';
        }
        return true;
    });
    if (!fits) return std::string(text);
    copyTo(text.size());
    return result.size() <= most ? result : std::string(text);
}

std::string BrenicJson::Uglify(std::string_view text) {
    std::string result;
    Walk(text, [&](std::size_t i, bool inString) {
        const char c = text[i];
        if (inString || (c != ' ' && c != '\t' && c != '\n')) result += c;
        return true;
    });
    return result;
}

}  // namespace Kleb::Brenic
