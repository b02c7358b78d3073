#include "brenic/core/json/brenic_json.h"

#include <array>

#include "brenic/core/json/safe_parser.h"

namespace Kleb::Brenic {
namespace {

/// Calls `visit` with the offset of each of the bytes `marks` that stands outside the strings of a JSON text, while it
/// returns true. Whether it went through the whole text. A quote after a backslash, inside a string or outside, neither
/// opens nor closes one. The bytes between those that matter are passed over in runs: a long value is read once.
template <class F>
bool Walk(std::string_view text, std::string_view marks, F visit) {
    std::array<bool, 256> outside{};
    std::array<bool, 256> inside{};
    for (const char c : marks) outside[static_cast<unsigned char>(c)] = true;
    for (const char c : {'"', '\\'})
        outside[static_cast<unsigned char>(c)] = inside[static_cast<unsigned char>(c)] = true;
    bool inString = false;
    bool escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::array<bool, 256>& stops = inString ? inside : outside;
        const std::size_t from = i;
        while (i < text.size() && !stops[static_cast<unsigned char>(text[i])]) ++i;
        if (i == text.size()) break;
        // Any other byte ends an escape.
        if (i > from) escaped = false;
        const char c = text[i];
        if (c == '"' && !escaped) inString = !inString;
        escaped = c == '\\' && !escaped;
        if (!inString && c != '"' && c != '\\' && !visit(i)) return false;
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
    const bool fits = Walk(text, "{}[],:", [&](std::size_t i) {
        const char c = text[i];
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
        // A colon.
        copyTo(i + 1);
        result += ' ';
        return true;
    });
    if (!fits) return std::string(text);
    copyTo(text.size());
    return result.size() <= most ? result : std::string(text);
}

std::string BrenicJson::Uglify(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    std::size_t copied = 0;
    Walk(text, " \t\n", [&](std::size_t i) {
        result.append(text.substr(copied, i - copied));
        copied = i + 1;
        return true;
    });
    return result.append(text.substr(copied));
}

}  // namespace Kleb::Brenic
