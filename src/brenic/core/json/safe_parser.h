#pragma once

#include "brenic/core/json/brenic_json.h"

namespace Kleb::Brenic {

/// The reader behind BrenicJson::Deserialize.
class BrenicJson::SafeParser {
public:
    static JsonObject Execute(std::string_view text);

private:
    enum class Token {
        None,
        CurlyOpen,
        CurlyClose,
        SquaredOpen,
        SquaredClose,
        Colon,
        Comma,
        String,
        Number,
        True,
        False,
        Null
    };
    static constexpr std::u32string_view WORD_BREAK = U"{}[],:\"";

    explicit SafeParser(std::string_view text);

    bool IsExhausted() const { return _position == _text.size(); }
    // Both throw at the end of the text.
    char32_t Peek() const;
    char32_t Read();

    Token NextToken();
    bool StartsNumberWord() const;
    /// Where the bare word at the position ends.
    std::size_t WordEnd() const;
    std::string ReadWord();
    JsonObject ReadValue(Token token, int depth);
    JsonObject ReadObject(int depth);
    JsonObject ReadArray(int depth);
    JsonObject ReadNumber();
    std::string ReadString();
    void ReadEscape(std::u32string& text);

    std::u32string _text;
    std::size_t _position = 0;
};

}  // namespace Kleb::Brenic
