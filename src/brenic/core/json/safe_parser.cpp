#include "brenic/core/json/safe_parser.h"

#include <charconv>
#include <cmath>

#include "brenic/core/json/json_conversions.h"
#include "engine/core/format.h"

namespace Kleb::Brenic {
namespace {

constexpr int kMaxDepth = 512;
constexpr double kIntegerLimit = 0x1p63;

bool IsWhiteSpace(char32_t c) {
    constexpr std::u32string_view kOthers = U" \u0085\u00A0\u1680\u2028\u2029\u202F\u205F\u3000";
    return (c >= U'\t' && c <= U'\r') || (c >= U'\u2000' && c <= U'\u200A') || kOthers.find(c) != kOthers.npos;
}

bool StartsDigits(char32_t c) { return c == '-' || (c >= '0' && c <= '9'); }

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

/// An escape stands for a UTF-16 unit, so two of them may make up one character.
void AppendUnit(std::u32string& text, char32_t unit) {
    if (IsLowSurrogate(unit) && !text.empty() && IsHighSurrogate(text.back())) {
        text.back() = 0x10000 + ((text.back() - 0xD800) << 10) + (unit - 0xDC00);
    } else {
        text += unit;
    }
}

}  // namespace

JsonObject BrenicJson::SafeParser::Execute(std::string_view text) {
    if (text.empty()) return {};
    SafeParser parser(text);
    return parser.ReadValue(parser.NextToken(), 0);
}

BrenicJson::SafeParser::SafeParser(std::string_view text) : _text(DecodeUtf8(text)) {}

char32_t BrenicJson::SafeParser::Peek() const {
    if (IsExhausted()) throw JsonError("The JSON text ends too early");
    return _text[_position];
}

char32_t BrenicJson::SafeParser::Read() {
    const char32_t c = Peek();
    ++_position;
    return c;
}

BrenicJson::SafeParser::Token BrenicJson::SafeParser::NextToken() {
    while (IsWhiteSpace(Peek())) {
        Read();
        if (IsExhausted()) return Token::None;
    }
    switch (Peek()) {
        case '"':
            return Token::String;
        case ':':
            return Token::Colon;
        case '[':
            return Token::SquaredOpen;
        case '{':
            return Token::CurlyOpen;
        case ',':
            return Read(), Token::Comma;
        case ']':
            return Read(), Token::SquaredClose;
        case '}':
            return Read(), Token::CurlyClose;
    }
    if (StartsDigits(Peek()) || StartsNumberWord()) return Token::Number;
    const std::string word = ReadWord();
    if (word == "false" || word == "False") return Token::False;
    if (word == "true" || word == "True") return Token::True;
    return word == "null" || word == "Null" ? Token::Null : Token::None;
}

bool BrenicJson::SafeParser::StartsNumberWord() const {
    // The writer's words for the numbers without digits; -Infinity starts with its sign.
    if (Peek() != 'N' && Peek() != 'I') return false;
    const std::u32string_view word = std::u32string_view(_text).substr(_position, WordEnd() - _position);
    return word == U"NaN" || word == U"Infinity";
}

std::size_t BrenicJson::SafeParser::WordEnd() const {
    std::size_t end = _position;
    while (end < _text.size() && !IsWhiteSpace(_text[end]) && WORD_BREAK.find(_text[end]) == WORD_BREAK.npos) ++end;
    return end;
}

std::string BrenicJson::SafeParser::ReadWord() {
    const std::size_t end = WordEnd();
    std::string word = EncodeUtf8(std::u32string_view(_text).substr(_position, end - _position));
    _position = end;
    return word;
}

JsonObject BrenicJson::SafeParser::ReadValue(Token token, int depth) {
    const bool nests = token == Token::CurlyOpen || token == Token::SquaredOpen;
    if (nests && depth == kMaxDepth) throw JsonError("The JSON text is nested too deeply");
    switch (token) {
        case Token::CurlyOpen:
            return ReadObject(depth + 1);
        case Token::SquaredOpen:
            return ReadArray(depth + 1);
        case Token::String:
            return ReadString();
        case Token::Number:
            return ReadNumber();
        case Token::True:
            return true;
        case Token::False:
            return false;
        default:
            return {};
    }
}

JsonObject BrenicJson::SafeParser::ReadObject(int depth) {
    Read();
    JsonMap members;
    for (Token token = NextToken(); token != Token::CurlyClose; token = NextToken()) {
        if (token == Token::Comma) continue;
        if (token == Token::None) return {};
        // A bare word in place of a key makes the object null, whether or not it names a number.
        if (token == Token::Number && !StartsDigits(Peek())) return ReadWord(), JsonObject();
        const std::string key = ReadString();
        if (NextToken() != Token::Colon) return {};
        Read();
        members[key] = ReadValue(NextToken(), depth);
    }
    return members;
}

JsonObject BrenicJson::SafeParser::ReadArray(int depth) {
    Read();
    JsonArray elements;
    for (Token token = NextToken(); token != Token::SquaredClose; token = NextToken()) {
        if (token == Token::Comma) continue;
        // Nothing here consumes a colon, so going on would never get past it.
        if (token == Token::None || token == Token::Colon) return {};
        elements.push_back(ReadValue(token, depth));
    }
    return elements;
}

JsonObject BrenicJson::SafeParser::ReadNumber() {
    const std::string word = ReadWord();
    if (Contains(word, ".")) return ParseNumberText(word).value_or(0);
    if (const auto integer = ParseLong(word)) return *integer;
    const double number = ParseNumberText(word).value_or(0);
    const bool isInteger = number == std::trunc(number) && std::abs(number) < kIntegerLimit;
    return isInteger ? JsonObject(ToLong(number)) : JsonObject(number);
}

std::string BrenicJson::SafeParser::ReadString() {
    Read();
    std::u32string text;
    while (!IsExhausted()) {
        const char32_t c = Read();
        if (c == '"') break;
        if (c != '\\') {
            text += c;
        } else if (!IsExhausted()) {
            ReadEscape(text);
        }
    }
    // UTF-8 has no form for half a pair.
    for (char32_t& c : text) {
        if (IsHighSurrogate(c) || IsLowSurrogate(c)) c = U'\uFFFD';
    }
    return EncodeUtf8(text);
}

void BrenicJson::SafeParser::ReadEscape(std::u32string& text) {
    constexpr std::u32string_view kEscapes = U"\"\\/bfnrt";
    constexpr std::u32string_view kMeanings = U"\"\\/\b\f\n\r\t";
    constexpr int kHexDigits = 4;
    const char32_t escape = Read();
    if (const auto known = kEscapes.find(escape); known != kEscapes.npos) text += kMeanings[known];
    if (escape != 'u') return;

    std::string digits;
    for (int i = 0; i < kHexDigits; ++i) AppendUtf8(digits, Read());
    unsigned unit = 0;
    const char* end = digits.data() + digits.size();
    if (std::from_chars(digits.data(), end, unit, 16).ptr != end) throw JsonError("Bad JSON escape \\u" + digits);
    AppendUnit(text, unit);
}

}  // namespace Kleb::Brenic
