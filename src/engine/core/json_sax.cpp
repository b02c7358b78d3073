/*
 * Reads JSON text into a document. JsonScanner's methods each take one token from _text at _at and
 * move _at past it, checking UTF-8, escapes and number grammar on the way. ParseJson hands the
 * text to SaxParse with a Builder, which receives the values as calls and hangs each one into the
 * innermost open object or array.
 */
#include "engine/core/json_sax.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <locale.h>

#include "engine/core/document_sax.h"

namespace Engine {
namespace {

using Json = nlohmann::json;

/// The classic locale, in which a number's decimal point is a dot whatever the program's locale is.
locale_t ClassicLocale() {
    // Made once, on first use, and kept for the life of the program, so that reading a number does
    // not create a locale each time.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return locale;
}

int HexValue(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    return -1;
}

// Splits the code point into groups of six bits behind a lead byte that tells the length: 0x20AC
// becomes E2 82 AC. Surrogates must be joined or refused beforehand, as ReadEscape does, since
// they would be encoded here like any other value.
void AppendUtf8(std::string& text, std::uint32_t codePoint) {
    if (codePoint < 0x80) {
        text += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        text += static_cast<char>(0xC0 | (codePoint >> 6));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        text += static_cast<char>(0xE0 | (codePoint >> 12));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (codePoint >> 18));
        text += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

/// The bytes of a well-formed letter of more than one byte that begins with `lead`: the least and most that the byte
/// after the lead may be (the bytes after that range over all continuation bytes), and how many bytes follow the lead.
/// Nothing follows an ill-formed lead.
struct LetterForm {
    unsigned char least = 0x80;
    unsigned char most = 0xBF;
    int following = 0;
};

// The narrowed ranges shut out longer encodings than needed (after E0 and F0), surrogates (after
// ED) and code points above 0x10FFFF (after F4). ED must be tested before the range E1 to EF,
// which contains it.
LetterForm FormOf(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return {.following = 1};
    if (lead == 0xE0) return {.least = 0xA0, .following = 2};
    if (lead == 0xED) return {.most = 0x9F, .following = 2};
    if (lead >= 0xE1 && lead <= 0xEF) return {.following = 2};
    if (lead == 0xF0) return {.least = 0x90, .following = 3};
    if (lead >= 0xF1 && lead <= 0xF3) return {.following = 3};
    if (lead == 0xF4) return {.most = 0x8F, .following = 3};
    return {};
}

}  // namespace

namespace Detail {

bool JsonScanner::Next(char expected) {
    if (AtEnd() || _text[_at] != expected) return false;
    ++_at;
    return true;
}

void JsonScanner::SkipWhitespace() {
    while (!AtEnd() && (_text[_at] == ' ' || _text[_at] == '\t' || _text[_at] == '\n' || _text[_at] == '\r')) ++_at;
}

// Looks at the start of the text, not at _at, so it must run before anything else is read. Empty
// text passes; a first byte EF without the rest of the mark is refused.
bool JsonScanner::SkipByteOrderMark() {
    if (AtEnd() || _text[0] != '\xEF') return true;
    if (!_text.starts_with("\xEF\xBB\xBF")) return false;
    _at = 3;
    return true;
}

// The library counts bytes from 1, so a fault at index 0 is reported as byte 1.
nlohmann::detail::parse_error JsonScanner::ErrorHere(std::string_view what) const {
    return nlohmann::detail::parse_error::create(101, _at + 1, std::string(what), nullptr);
}

// What follows the literal is not looked at: "truex" matches "true" and leaves the "x" to the
// caller.
bool JsonScanner::ReadLiteral(std::string_view literal) {
    if (!_text.substr(_at).starts_with(literal)) return false;
    _at += literal.size();
    return true;
}

// Expects _at on the opening quote. It first finds the closing quote, which bounds all later
// reads, then decodes what lies between. On failure _at is moved to the offending byte for the
// error message, and `text` may hold a part of the string.
bool JsonScanner::ReadString(std::string& text) {
    const auto faultAt = [this](std::size_t at, std::string_view what) {
        _at = at;
        _fault = what;
        return false;
    };
    const std::size_t begin = _at + 1;
    // A backslash skips the next byte too, so an escaped quote does not end the string. A
    // backslash as the very last byte takes `end` one past the size, hence the >= below.
    std::size_t end = begin;
    while (end < _text.size() && _text[end] != '"') end += _text[end] == '\\' ? 2 : 1;
    if (end >= _text.size()) return faultAt(_text.size(), "invalid string: no closing quote");
    text.clear();
    text.reserve(end - begin);
    for (std::size_t at = begin; at < end;) {
        // A run of bytes that stand for themselves is taken at once.
        std::size_t run = at;
        while (run < end && static_cast<unsigned char>(_text[run]) >= 0x20 &&
               static_cast<unsigned char>(_text[run]) < 0x80 && _text[run] != '\\')
            ++run;
        text.append(_text.substr(at, run - at));
        at = run;
        if (at == end) break;
        const auto lead = static_cast<unsigned char>(_text[at]);
        if (lead == '\\') {
            // ReadEscape moves `at` itself. If the second half of a surrogate pair is bad, `at`
            // already stands behind the first half, and the error points there.
            if (!ReadEscape(at, end, text)) return faultAt(at, "invalid string: a bad escape");
            continue;
        }
        if (lead < 0x20) return faultAt(at, "invalid string: a control character that is not escaped");
        const LetterForm form = FormOf(lead);
        // The whole letter must lie before the closing quote.
        if (form.following == 0 || at + form.following >= end) return faultAt(at, "invalid string: not UTF-8");
        for (int i = 1; i <= form.following; ++i) {
            const auto byte = static_cast<unsigned char>(_text[at + i]);
            if (byte < (i == 1 ? form.least : 0x80) || byte > (i == 1 ? form.most : 0xBF)) {
                return faultAt(at + i, "invalid string: not UTF-8");
            }
        }
        text.append(_text.substr(at, form.following + 1));
        at += form.following + 1;
    }
    _at = end + 1;
    return true;
}

// Decodes the escape whose backslash is at `at`. The byte after it can be read, because ReadString
// skipped backslashes in pairs when it looked for the end.
bool JsonScanner::ReadEscape(std::size_t& at, std::size_t end, std::string& text) const {
    const char kind = _text[at + 1];
    constexpr std::string_view kEscaped = "\"\\/bfnrt";
    constexpr std::string_view kMeant = "\"\\/\b\f\n\r\t";
    // The two strings run in parallel: 'n' is at index 5 in the first, and index 5 of the second
    // is the line feed.
    if (const std::size_t escaped = kEscaped.find(kind); escaped != std::string_view::npos) {
        text += kMeant[escaped];
        at += 2;
        return true;
    }
    if (kind != 'u') return false;
    const std::optional<std::uint32_t> unit = ReadUnit(at, end);
    // A low surrogate cannot come first.
    if (!unit || (*unit >= 0xDC00 && *unit <= 0xDFFF)) return false;
    at += 6;
    if (*unit < 0xD800 || *unit > 0xDBFF) {
        AppendUtf8(text, *unit);
        return true;
    }
    if (at + 1 >= end || _text[at] != '\\' || _text[at + 1] != 'u') return false;
    const std::optional<std::uint32_t> low = ReadUnit(at, end);
    if (!low || *low < 0xDC00 || *low > 0xDFFF) return false;
    at += 6;
    // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
    AppendUtf8(text, 0x10000 + ((*unit - 0xD800) << 10) + (*low - 0xDC00));
    return true;
}

// Here `at` is the backslash, so the four hex digits begin two bytes on. It is passed by value,
// and the caller steps over the escape.
std::optional<std::uint32_t> JsonScanner::ReadUnit(std::size_t at, std::size_t end) const {
    if (at + 6 > end) return std::nullopt;
    std::uint32_t unit = 0;
    for (std::size_t digit = at + 2; digit < at + 6; ++digit) {
        const int value = HexValue(_text[digit]);
        if (value < 0) return std::nullopt;
        unit = unit * 16 + static_cast<std::uint32_t>(value);
    }
    return unit;
}

// Checks the grammar first, as the conversions accept forms that JSON does not. When it returns
// nothing, _at still stands at the number's start.
std::optional<JsonScanner::Number> JsonScanner::ReadNumber() {
    std::size_t at = _at;
    const auto is = [&](std::string_view letters) {
        return at < _text.size() && letters.find(_text[at]) != std::string_view::npos;
    };
    const auto digits = [&] {
        const std::size_t first = at;
        while (is("0123456789")) ++at;
        return at > first;
    };
    if (is("-")) ++at;
    // A leading zero stands alone: "012" reads as 0 and leaves "12" to the caller.
    if (is("0")) {
        ++at;
    } else if (!is("123456789") || !digits()) {
        return std::nullopt;
    }
    bool isReal = false;
    if (is(".")) {
        ++at;
        if (!digits()) return std::nullopt;
        isReal = true;
    }
    if (is("eE")) {
        ++at;
        if (is("+-")) ++at;
        if (!digits()) return std::nullopt;
        isReal = true;
    }
    const char* first = _text.data() + _at;
    const char* last = _text.data() + at;
    _at = at;
    Number number;
    if (!isReal && *first == '-') {
        if (std::from_chars(first, last, number.integer).ec == std::errc()) return number;
    } else if (!isReal) {
        number.kind = Number::Kind::Unsigned;
        if (std::from_chars(first, last, number.whole).ec == std::errc()) return number;
    }
    // Reals come here, and so do whole numbers that overflowed above, which lose precision rather
    // than fail. The copy gives strtod_l the terminating null that a view lacks.
    number.text.assign(first, last);
    number.real = strtod_l(number.text.c_str(), nullptr, ClassicLocale());
    // "1e999" converts to infinity and is marked too large; "1e-999" underflows to a finite value
    // and stays a real.
    number.kind = std::isfinite(number.real) ? Number::Kind::Real : Number::Kind::TooLarge;
    return number;
}

}  // namespace Detail

namespace {

/// Builds the document as the parser reads it.
class Builder : public DocumentSax<Json> {
public:
    explicit Builder(bool throws) : DocumentSax<Json>(throws) {}

    Json document;

private:
    // Stores the value as the root, an array element or the member named by _key, and returns
    // where it now lives so that Open can keep that address.
    Json* Add(Json value) {
        if (_open.empty()) {
            document = std::move(value);
            return &document;
        }
        Json& parent = *_open.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        // A repeated key finds the existing member, so the last value wins. The key is moved out,
        // so each member needs its own call of key first.
        Json& member = parent[std::move(_key)];
        member = std::move(value);
        return &member;
    }

    bool Place(Json value) override {
        Add(std::move(value));
        return true;
    }

    bool Open(Json value) override {
        _open.push_back(Add(std::move(value)));
        return true;
    }

    // Must be matched by an earlier Open, as pop_back needs a stack that is not empty.
    bool Close() override {
        _open.pop_back();
        return true;
    }

    /// Each object or array that is open; an array's elements do not move while one of them is open.
    std::vector<Json*> _open;
};

}  // namespace

nlohmann::json ParseJson(std::string_view text, bool throws) {
    Builder builder(throws);
    // A discarded value differs from a parsed null, and callers can tell by is_discarded(). With
    // `throws`, the builder's parse_error throws instead of returning false.
    if (!SaxParse(text, builder)) return Json(Json::value_t::discarded);
    return std::move(builder.document);
}

}  // namespace Engine
