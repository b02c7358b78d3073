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
using Sax = nlohmann::json_sax<Json>;

/// The classic locale, in which a number's decimal point is a dot whatever the program's locale is.
locale_t ClassicLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return locale;
}

int HexValue(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    return -1;
}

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

class Parser {
public:
    Parser(std::string_view text, Sax& sax) : _text(text), _sax(sax) {}

    bool Parse() {
        if (!SkipByteOrderMark()) return Error("invalid BOM");
        // Whether each object or array that is open is an object.
        std::vector<bool> open;
        while (true) {
            // A value begins here.
            SkipWhitespace();
            if (AtEnd()) return Error("unexpected end of input");
            switch (_text[_at]) {
                case '{':
                case '[': {
                    const bool isObject = _text[_at] == '{';
                    ++_at;
                    if (!(isObject ? _sax.start_object(kUnknownSize) : _sax.start_array(kUnknownSize))) return false;
                    SkipWhitespace();
                    if (Next(isObject ? '}' : ']')) {
                        if (!End(isObject)) return false;
                        break;
                    }
                    if (isObject && !ReadKey()) return false;
                    open.push_back(isObject);
                    continue;
                }
                case '"': {
                    std::string text;
                    if (!ReadString(text)) return Error("invalid string");
                    if (!_sax.string(text)) return false;
                    break;
                }
                case 't':
                    if (!ReadLiteral("true")) return Error("invalid literal");
                    if (!_sax.boolean(true)) return false;
                    break;
                case 'f':
                    if (!ReadLiteral("false")) return Error("invalid literal");
                    if (!_sax.boolean(false)) return false;
                    break;
                case 'n':
                    if (!ReadLiteral("null")) return Error("invalid literal");
                    if (!_sax.null()) return false;
                    break;
                default: {
                    const std::optional<Number> number = ReadNumber();
                    if (!number) return Error("syntax error: expected a value");
                    const std::optional<bool> taken = Take(*number);
                    if (!taken) return Error("number overflow");
                    if (!*taken) return false;
                    break;
                }
            }
            // A value has ended: the containers that end after it close, and the next value of the innermost that
            // goes on begins.
            bool goesOn = false;
            while (!goesOn) {
                SkipWhitespace();
                if (open.empty()) return AtEnd() || Error("syntax error: expected end of input");
                if (Next(',')) {
                    SkipWhitespace();
                    if (open.back() && !ReadKey()) return false;
                    goesOn = true;
                } else if (Next(open.back() ? '}' : ']')) {
                    if (!End(open.back())) return false;
                    open.pop_back();
                } else {
                    return Error("syntax error: expected ',' or the end of an object or array");
                }
            }
        }
    }

private:
    /// What the reader is told of the size of an object or array that opens, which is not known before it ends.
    static constexpr auto kUnknownSize = static_cast<std::size_t>(-1);

    bool End(bool isObject) { return isObject ? _sax.end_object() : _sax.end_array(); }

    /// A zero byte outside a string ends the text, as it does for the library.
    bool AtEnd() const { return _at == _text.size() || _text[_at] == '\0'; }

    bool Next(char expected) {
        if (AtEnd() || _text[_at] != expected) return false;
        ++_at;
        return true;
    }

    void SkipWhitespace() {
        while (!AtEnd() && (_text[_at] == ' ' || _text[_at] == '\t' || _text[_at] == '\n' || _text[_at] == '\r')) ++_at;
    }

    bool SkipByteOrderMark() {
        if (AtEnd() || _text[0] != '\xEF') return true;
        if (!_text.starts_with("\xEF\xBB\xBF")) return false;
        _at = 3;
        return true;
    }

    bool Error(std::string_view what) {
        const auto error = nlohmann::detail::parse_error::create(101, _at + 1, std::string(what), nullptr);
        return _sax.parse_error(_at + 1, std::string(_text.substr(_at, 1)), error);
    }

    bool ReadLiteral(std::string_view literal) {
        if (!_text.substr(_at).starts_with(literal)) return false;
        _at += literal.size();
        return true;
    }

    /// A key, the colon after it, and the whitespace before its value.
    bool ReadKey() {
        std::string key;
        if (AtEnd() || _text[_at] != '"') return Error("syntax error: expected a string as a key");
        if (!ReadString(key)) return Error("invalid string");
        if (!_sax.key(key)) return false;
        SkipWhitespace();
        if (!Next(':')) return Error("syntax error: expected ':'");
        return true;
    }

    /// From the opening quote to past the closing one. The text is made once, at the size that the string takes in
    /// the JSON text, which none of its escapes can pass.
    bool ReadString(std::string& text) {
        const std::size_t begin = _at + 1;
        std::size_t end = begin;
        while (end < _text.size() && _text[end] != '"') end += _text[end] == '\\' ? 2 : 1;
        if (end >= _text.size()) return false;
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
                if (!ReadEscape(at, end, text)) return false;
                continue;
            }
            const LetterForm form = FormOf(lead);
            if (form.following == 0 || at + form.following >= end) return false;
            for (int i = 1; i <= form.following; ++i) {
                const auto byte = static_cast<unsigned char>(_text[at + i]);
                if (byte < (i == 1 ? form.least : 0x80) || byte > (i == 1 ? form.most : 0xBF)) return false;
            }
            text.append(_text.substr(at, form.following + 1));
            at += form.following + 1;
        }
        _at = end + 1;
        return true;
    }

    /// The escape at `at`, which it passes; a surrogate pair is read as one letter.
    bool ReadEscape(std::size_t& at, std::size_t end, std::string& text) const {
        const char kind = _text[at + 1];
        constexpr std::string_view kEscaped = "\"\\/bfnrt";
        constexpr std::string_view kMeant = "\"\\/\b\f\n\r\t";
        if (const std::size_t escaped = kEscaped.find(kind); escaped != std::string_view::npos) {
            text += kMeant[escaped];
            at += 2;
            return true;
        }
        if (kind != 'u') return false;
        const std::optional<std::uint32_t> unit = ReadUnit(at, end);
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
        AppendUtf8(text, 0x10000 + ((*unit - 0xD800) << 10) + (*low - 0xDC00));
        return true;
    }

    /// The four hexadecimal digits of the `\u` at `at`.
    std::optional<std::uint32_t> ReadUnit(std::size_t at, std::size_t end) const {
        if (at + 6 > end) return std::nullopt;
        std::uint32_t unit = 0;
        for (std::size_t digit = at + 2; digit < at + 6; ++digit) {
            const int value = HexValue(_text[digit]);
            if (value < 0) return std::nullopt;
            unit = unit * 16 + static_cast<std::uint32_t>(value);
        }
        return unit;
    }

    struct Number {
        std::string text;
        bool isReal = false;
    };

    /// The number at the parse's place, which it passes; nothing when none begins there.
    std::optional<Number> ReadNumber() {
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
        Number number{std::string(_text.substr(_at, at - _at)), isReal};
        _at = at;
        return number;
    }

    /// The reader's answer; nothing when the number is too large for a real one. A whole number that does not fit is
    /// read as a real one, as the library does.
    std::optional<bool> Take(const Number& number) {
        const char* first = number.text.data();
        const char* last = first + number.text.size();
        if (!number.isReal && number.text.starts_with('-')) {
            std::int64_t value = 0;
            if (std::from_chars(first, last, value).ec == std::errc()) return _sax.number_integer(value);
        } else if (!number.isReal) {
            std::uint64_t value = 0;
            if (std::from_chars(first, last, value).ec == std::errc()) return _sax.number_unsigned(value);
        }
        const double value = strtod_l(first, nullptr, ClassicLocale());
        if (!std::isfinite(value)) return std::nullopt;
        return _sax.number_float(value, number.text);
    }

    std::string_view _text;
    std::size_t _at = 0;
    Sax& _sax;
};

/// Builds the document as the parser reads it.
class Builder : public DocumentSax<Json> {
public:
    Json document;

private:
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

    bool Close() override {
        _open.pop_back();
        return true;
    }

    /// Each object or array that is open; an array's elements do not move while one of them is open.
    std::vector<Json*> _open;
};

}  // namespace

bool SaxParse(std::string_view text, nlohmann::json_sax<nlohmann::json>& reader) {
    return Parser(text, reader).Parse();
}

nlohmann::json ParseJson(std::string_view text) {
    Builder builder;
    if (!SaxParse(text, builder)) return Json(Json::value_t::discarded);
    return std::move(builder.document);
}

}  // namespace Engine
