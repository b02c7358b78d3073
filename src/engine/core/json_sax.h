#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {
namespace Detail {

/// The pieces of a JSON text as the library's parser tells them apart, read where they lie. A string is made once, at
/// the size that it takes in the text, which none of its escapes can pass.
class JsonScanner {
protected:
    explicit JsonScanner(std::string_view text) : _text(text) {}

    struct Number {
        enum class Kind { Integer, Unsigned, Real, TooLarge };
        Kind kind = Kind::Integer;
        std::int64_t integer = 0;
        std::uint64_t whole = 0;
        double real = 0;
        /// As the text writes it, for a real number.
        std::string text;
    };

    /// A zero byte outside a string ends the text, as it does for the library.
    bool AtEnd() const { return _at == _text.size() || _text[_at] == '\0'; }
    bool Next(char expected);
    void SkipWhitespace();
    bool SkipByteOrderMark();
    bool ReadLiteral(std::string_view literal);
    /// From the opening quote to past the closing one. Where the string is wrong, the parse's place is left at the byte
    /// that makes it so, and `_fault` says what is wrong.
    bool ReadString(std::string& text);
    /// The number at the parse's place, which it passes; nothing when none begins there. A whole number that does not
    /// fit is a real one, as the library reads it.
    std::optional<Number> ReadNumber();
    nlohmann::detail::parse_error ErrorHere(std::string_view what) const;

    std::string_view _text;
    std::size_t _at = 0;
    std::string_view _fault;

private:
    /// The escape at `at`, which it passes; a surrogate pair is read as one letter.
    bool ReadEscape(std::size_t& at, std::size_t end, std::string& text) const;
    /// The four hexadecimal digits of the `\u` at `at`.
    std::optional<std::uint32_t> ReadUnit(std::size_t at, std::size_t end) const;
};

template <class Json, class Sax>
class SaxParser : JsonScanner {
    using String = typename Json::string_t;

public:
    SaxParser(std::string_view text, Sax& sax, std::size_t* opened) : JsonScanner(text), _sax(sax), _opened(opened) {}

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
                    if (_opened) *_opened = _at;
                    if (!(isObject ? _sax.start_object(kUnknownSize) : _sax.start_array(kUnknownSize))) return false;
                    SkipWhitespace();
                    if (Next(isObject ? '}' : ']')) {
                        if (!End(isObject)) return false;
                        break;
                    }
                    if (isObject) {
                        if (const std::optional<bool> end = ReadKey()) return *end;
                    }
                    open.push_back(isObject);
                    continue;
                }
                case '"': {
                    std::string text;
                    if (!ReadString(text)) return Error(_fault);
                    String value(std::move(text));
                    if (!_sax.string(value)) return false;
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
                default:
                    if (const std::optional<bool> end = ReadValueNumber()) return *end;
                    break;
            }
            // A value has ended: the containers that end after it close, and the next value of the innermost that
            // goes on begins.
            bool goesOn = false;
            while (!goesOn) {
                SkipWhitespace();
                if (open.empty()) return AtEnd() || Error("syntax error: expected end of input");
                if (Next(',')) {
                    SkipWhitespace();
                    if (open.back()) {
                        if (const std::optional<bool> end = ReadKey()) return *end;
                    }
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

    bool Error(std::string_view what) {
        return _sax.parse_error(_at + 1, std::string(_text.substr(_at, 1)), ErrorHere(what));
    }

    /// What ends the parse, with its answer: an error, whatever the reader answers to it, or the reader stopping the
    /// parse. Nothing where it goes on.
    static std::optional<bool> Stops(bool goesOn) { return goesOn ? std::nullopt : std::optional<bool>(false); }

    /// A key, the colon after it, and the whitespace before its value; or what ends the parse there.
    std::optional<bool> ReadKey() {
        std::string text;
        if (AtEnd() || _text[_at] != '"') return Error("syntax error: expected a string as a key");
        if (!ReadString(text)) return Error(_fault);
        String key(std::move(text));
        if (!_sax.key(key)) return false;
        SkipWhitespace();
        if (!Next(':')) return Error("syntax error: expected ':'");
        return std::nullopt;
    }

    /// A number as a value; or what ends the parse there.
    std::optional<bool> ReadValueNumber() {
        const std::optional<Number> number = ReadNumber();
        if (!number) return Error("syntax error: expected a value");
        switch (number->kind) {
            case Number::Kind::Integer:
                return Stops(_sax.number_integer(number->integer));
            case Number::Kind::Unsigned:
                return Stops(_sax.number_unsigned(number->whole));
            case Number::Kind::Real:
                return Stops(_sax.number_float(number->real, String(number->text)));
            case Number::Kind::TooLarge:
                break;
        }
        return Error("number overflow");
    }

    Sax& _sax;
    std::size_t* _opened;
};

}  // namespace Detail

/// Parses a JSON text as the library's own parser does: the same calls to the reader in the same order, the same texts
/// taken and refused, the same numbers. It differs in what it holds: the library's parser grows two copies of the
/// token that it reads, one of them for its error messages, which for a long string is several times its size. Here a
/// string is found where it lies and made once, at its size, before it goes to the reader. The reader's answer to an
/// error, false unless it says otherwise, or false when the reader stops the parse. An error ends the parse whatever
/// the reader answers to it. The reader may be of any kind that
/// takes the library's calls for that JSON type. Where `opened` is given, it holds the place just past the `{` or `[`
/// of an object or array as the reader is told that it opens.
template <class Json = nlohmann::json, class Sax>
bool SaxParse(std::string_view text, Sax& reader, std::size_t* opened = nullptr) {
    return Detail::SaxParser<Json, Sax>(text, reader, opened).Parse();
}

/// The document of a JSON text, parsed as above, with each string moved into it rather than copied; a discarded value
/// when the text is no JSON, or, where it throws, the parse error. A key given twice takes the later value, as with the
/// library's parser.
nlohmann::json ParseJson(std::string_view text, bool throws = false);

}  // namespace Engine
