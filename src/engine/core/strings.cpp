/*
 * Searching and splitting shorten a view from the front, so text is copied only into results. The
 * UTF-8 functions work one code point at a time, and put U+FFFD for what cannot be encoded or
 * decoded.
 */
#include "engine/core/strings.h"

#include <algorithm>
#include <bit>

namespace Engine {
namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// Surrogates, U+D800 to U+DFFF, and values above U+10FFFF have no valid UTF-8 form.
bool IsEncodable(char32_t codePoint) { return codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF); }

std::string ShiftLetters(std::string_view text, char fromA, char toA) {
    std::string result(text);
    for (char& c : result) {
        // Bytes of multi-byte characters fall outside both letter ranges and pass through
        // unchanged.
        if (c >= fromA && c <= fromA + ('z' - 'a')) c = static_cast<char>(c - fromA + toA);
    }
    return result;
}

}  // namespace

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\n\v\f\r";
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

std::string ToLower(std::string_view text) { return ShiftLetters(text, 'A', 'a'); }

std::string ToUpper(std::string_view text) { return ShiftLetters(text, 'a', 'A'); }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) { return ToLower(a) == ToLower(b); }

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    result.reserve(text.size());
    // An empty pattern would be found at 0 forever, hence the check. Replacing "aa" by "b" in
    // "aaa" gives "ba".
    for (std::size_t found = 0; !from.empty() && (found = text.find(from)) != std::string_view::npos;) {
        result.append(text.substr(0, found)).append(to);
        text.remove_prefix(found + from.size());
    }
    return result.append(text);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    // Splitting "a,,b," at "," gives "a", "", "b" and "", the last from the append after the loop.
    for (std::size_t end = 0; !separator.empty() && (end = text.find(separator)) != std::string_view::npos;) {
        pieces.emplace_back(text.substr(0, end));
        text.remove_prefix(end + separator.size());
    }
    pieces.emplace_back(text);
    return pieces;
}

std::vector<std::string> SplitNonEmpty(std::string_view text, std::string_view separator) {
    auto pieces = Split(text, separator);
    std::erase(pieces, "");
    return pieces;
}

std::string Join(const std::vector<std::string>& pieces, std::string_view separator) {
    std::string text;
    for (const std::string& piece : pieces) {
        // The address marks the first piece, so an empty first piece still gets its separator
        // after it: "" and "a" join to ",a".
        if (&piece != pieces.data()) text += separator;
        text += piece;
    }
    return text;
}

void AppendUtf8(std::string& text, char32_t codePoint) {
    if (!IsEncodable(codePoint)) codePoint = kReplacementCharacter;
    if (codePoint < 0x80) {
        text += static_cast<char>(codePoint);
        return;
    }
    const int trailing = codePoint < 0x800 ? 1 : codePoint < 0x10000 ? 2 : 3;
    // The low byte of the shifted constant holds the length marker. U+20AC has two trailing bytes:
    // 0xE0 | 0x2 gives E2, then come 82 and AC.
    text += static_cast<char>(0xFF80 >> trailing | codePoint >> (6 * trailing));
    for (int i = trailing - 1; i >= 0; --i) text += static_cast<char>(0x80 | (codePoint >> (6 * i) & 0x3F));
}

char32_t TakeCodePoint(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    // The leading one bits give the length in bytes: none for ASCII, one for a stray continuation
    // byte, two to four for a longer character.
    const int length = std::countl_one(lead);
    if (length == 0) return lead;
    if (length == 1 || length > 4) return kReplacementCharacter;
    char32_t codePoint = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i, text.remove_prefix(1)) {
        // The offending byte is left in the text and starts the next character, so E2 followed by
        // "A" gives U+FFFD and then "A".
        if (text.empty() || (text.front() & 0xC0) != 0x80) return kReplacementCharacter;
        codePoint = codePoint << 6 | (text.front() & 0x3F);
    }
    return IsEncodable(codePoint) ? codePoint : kReplacementCharacter;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string decoded;
    while (!text.empty()) decoded += TakeCodePoint(text);
    return decoded;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string encoded;
    for (const char32_t codePoint : text) AppendUtf8(encoded, codePoint);
    return encoded;
}

}  // namespace Engine
