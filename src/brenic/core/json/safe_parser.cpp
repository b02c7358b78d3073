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

/// How many bytes a string that starts at the text's beginning takes up to its closing quote, so that its value can be
/// made without growing. Escapes only shorten it, and malformed bytes are rare.
std::size_t RawStringLength(std::string_view text) {
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (text[i] == '"') return i - 1;
        if (text[i] == '\\') ++i;
    }
    return text.size();
}

/// Whether the text reads as its own bytes: each character, written again, is the bytes that it was read from. A
/// malformed sequence reads as U+FFFD, and an overlong one as the shortest form of its character.
bool IsWellFormed(std::string_view text) {
    std::string character;
    while (!text.empty()) {
        const std::string_view rest = text;
        character.clear();
        AppendUtf8(character, TakeCodePoint(text));
        if (!rest.starts_with(character) || character.size() != rest.size() - text.size()) return false;
    }
    return true;
}

}  // namespace

/// Builds the UTF-8 text of a string from its characters and the UTF-16 units of its escapes, two of which may make up
/// one character. UTF-8 has no form for half a pair.
class BrenicJson::SafeParser::StringBuilder {
public:
    explicit StringBuilder(std::size_t expectedSize) { _text.reserve(expectedSize); }

    void Add(char32_t c) {
        EndPair();
        AppendUtf8(_text, c);
    }
    void AddUnit(char32_t unit) {
        if (IsLowSurrogate(unit) && _high != 0) {
            AppendUtf8(_text, 0x10000 + ((_high - 0xD800) << 10) + (unit - 0xDC00));
            _high = 0;
        } else if (IsHighSurrogate(unit)) {
            EndPair();
            _high = unit;
        } else {
            Add(unit);
        }
    }
    std::string Take() {
        EndPair();
        return std::move(_text);
    }

private:
    /// A high half that no low one has followed stands alone.
    void EndPair() {
        if (_high != 0) AppendUtf8(_text, U'\uFFFD');
        _high = 0;
    }

    std::string _text;
    char32_t _high = 0;
};

JsonObject BrenicJson::SafeParser::Execute(std::string_view text, const JsonMap* known) {
    if (text.empty()) return {};
    SafeParser parser(text, known);
    return parser.ReadValue(parser.NextToken(), 0);
}

BrenicJson::SafeParser::SafeParser(std::string_view text, const JsonMap* known) : _text(text), _known(known) {}

char32_t BrenicJson::SafeParser::Peek() const {
    std::size_t next = _position;
    return CharacterAt(next);
}

char32_t BrenicJson::SafeParser::Read() { return CharacterAt(_position); }

char32_t BrenicJson::SafeParser::CharacterAt(std::size_t& position) const {
    if (position == _text.size()) throw JsonError("The JSON text ends too early");
    std::string_view rest = _text.substr(position);
    const char32_t c = TakeCodePoint(rest);
    position = _text.size() - rest.size();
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
    const std::string_view word = _text.substr(_position, WordEnd() - _position);
    return word == "NaN" || word == "Infinity";
}

std::size_t BrenicJson::SafeParser::WordEnd(std::string* word) const {
    std::size_t end = _position;
    for (std::size_t next = end; end < _text.size(); end = next) {
        const char32_t c = CharacterAt(next);
        if (IsWhiteSpace(c) || WORD_BREAK.find(c) != WORD_BREAK.npos) break;
        if (word) AppendUtf8(*word, c);
    }
    return end;
}

std::string BrenicJson::SafeParser::ReadWord() {
    std::string word;
    _position = WordEnd(&word);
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
        const JsonObject* held = depth == 1 && _known ? _known->Find(key) : nullptr;
        const SharedText* known = held ? held->SharedStringValue() : nullptr;
        const Token value = NextToken();
        members[key] = value == Token::String && known ? ReadString(*known) : ReadValue(value, depth);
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
    StringBuilder text(RawStringLength(_text.substr(_position)));
    Read();
    while (!IsExhausted()) {
        const char32_t c = Read();
        if (c == '"') break;
        if (c != '\\') {
            text.Add(c);
        } else if (!IsExhausted()) {
            ReadEscape(text);
        }
    }
    return text.Take();
}

JsonObject BrenicJson::SafeParser::ReadString(const SharedText& known) {
    // Without an escape, the characters between the quotes are the string's own.
    const std::string_view standing = _text.substr(_position + 1, known.size());
    const std::size_t end = _position + 1 + standing.size();
    if (standing != known || end == _text.size() || _text[end] != '"' ||
        standing.find_first_of("\"\\") != std::string_view::npos || !IsWellFormed(standing))
        return ReadString();
    _position = end + 1;
    return known;
}

void BrenicJson::SafeParser::ReadEscape(StringBuilder& text) {
    constexpr std::u32string_view kEscapes = U"\"\\/bfnrt";
    constexpr std::u32string_view kMeanings = U"\"\\/\b\f\n\r\t";
    constexpr int kHexDigits = 4;
    const char32_t escape = Read();
    if (const auto known = kEscapes.find(escape); known != kEscapes.npos) text.Add(kMeanings[known]);
    if (escape != 'u') return;

    std::string digits;
    for (int i = 0; i < kHexDigits; ++i) AppendUtf8(digits, Read());
    unsigned unit = 0;
    const char* end = digits.data() + digits.size();
    if (std::from_chars(digits.data(), end, unit, 16).ptr != end) throw JsonError("Bad JSON escape \\u" + digits);
    text.AddUnit(unit);
}

}  // namespace Kleb::Brenic
