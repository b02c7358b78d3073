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

/// How many times longer than the text its indented form may grow.
constexpr std::size_t kMostGrowth = 64;

/// Calls `put(count, c)` for the runs of characters that make up the text indented for reading.
template <class F>
void Indent(std::string_view text, F put) {
    int indent = 0;
    const auto lineBreak = [&] {
        put(1, '\n');
        put(static_cast<std::size_t>(std::max(indent, 0)), '\t');
    };
    Walk(text, [&](char c, bool inString) {
        if (!inString && (c == '}' || c == ']')) --indent, lineBreak();
        put(1, c);
        if (inString) return;
        if (c == '{' || c == '[') ++indent, lineBreak();
        if (c == ',') lineBreak();
        if (c == ':') put(1, ' ');
    });
}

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
    std::size_t length = 0;
    Indent(text, [&](std::size_t count, char) { length += count; });
    if (length > text.size() * kMostGrowth) return std::string(text);
    std::string result;
    result.reserve(length);
    Indent(text, [&](std::size_t count, char c) { result.append(count, c); });
    return result;
}

std::string BrenicJson::Uglify(std::string_view text) {
    std::string result;
    Walk(text, [&](char c, bool inString) {
        if (inString || (c != ' ' && c != '\t' && c != '\n')) result += c;
    });
    return result;
}

}  // namespace Kleb::Brenic
