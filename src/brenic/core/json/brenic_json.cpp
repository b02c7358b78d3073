#include "brenic/core/json/brenic_json.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "brenic/core/json/safe_parser.h"

namespace Kleb::Brenic {
namespace {

/// Calls `visit` with the offset of each of the bytes `marks` that stands outside the strings of a JSON text, while it
/// returns true. Whether it went through the whole text. A quote after a backslash, inside a string or outside, neither
/// opens nor closes one. The bytes between those that matter are passed over in runs: a long value is read once, and
/// the inside of a string is searched for its next quote and backslash rather than read byte by byte.
template <class F>
bool Walk(std::string_view text, std::string_view marks, F visit) {
    std::array<bool, 256> outside{};
    for (const char c : marks) outside[static_cast<unsigned char>(c)] = true;
    for (const char c : {'"', '\\'}) outside[static_cast<unsigned char>(c)] = true;
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    bool inString = false;
    bool escaped = false;
    for (const char* at = begin; at < end; ++at) {
        const char* const from = at;
        if (inString) {
            const auto* quote = static_cast<const char*>(std::memchr(at, '"', static_cast<std::size_t>(end - at)));
            if (!quote) break;
            const auto* backslash =
                static_cast<const char*>(std::memchr(at, '\\', static_cast<std::size_t>(quote - at)));
            at = backslash ? backslash : quote;
        } else {
            while (at < end && !outside[static_cast<unsigned char>(*at)]) ++at;
            if (at == end) break;
        }
        // Any other byte ends an escape.
        if (at > from) escaped = false;
        const char c = *at;
        if (c == '"' && !escaped) inString = !inString;
        escaped = c == '\\' && !escaped;
        if (!inString && c != '"' && c != '\\' && !visit(static_cast<std::size_t>(at - begin))) return false;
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
    // Written in place, past the end of what is written so far, and cut to its length at the end: a long value breaks
    // into thousands of lines, and appending each piece to the string cost more than reading the text.
    std::string result(text.size() + text.size() / kIndentRoom, '\0');
    std::size_t length = 0;
    const auto room = [&](std::size_t bytes) -> char* {
        if (length + bytes > result.size()) result.resize(std::max(2 * result.size(), length + bytes));
        return result.data() + length;
    };
    int indent = 0;
    // What lies between the characters that break lines is copied in runs.
    std::size_t copied = 0;
    const auto copyTo = [&](std::size_t end) {
        if (end == copied) return;
        std::memcpy(room(end - copied), text.data() + copied, end - copied);
        length += end - copied;
        copied = end;
    };
    const auto lineBreak = [&] {
        const auto tabs = static_cast<std::size_t>(std::max(indent, 0));
        char* at = room(1 + tabs);
        *at = '\n';
        std::memset(at + 1, '\t', tabs);
        length += 1 + tabs;
        return length <= most;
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
        *room(1) = ' ';
        ++length;
        return true;
    });
    if (!fits) return std::string(text);
    copyTo(text.size());
    if (length > most) return std::string(text);
    result.resize(length);
    return result;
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
