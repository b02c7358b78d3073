#pragma once

#include "brenic/core/json/brenic_json.h"

namespace Kleb::Brenic {

/// The reader behind BrenicJson::Deserialize.
class BrenicJson::SafeParser {
public:
    /// The texts of `known` stand for strings alike under their keys in the outermost object.
    static JsonObject Execute(std::string_view text, const JsonMap* known = nullptr);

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

    class StringBuilder;

    SafeParser(std::string_view text, const JsonMap* known);

    bool IsExhausted() const { return _position == _text.size(); }
    // Both throw at the end of the text.
    char32_t Peek() const;
    char32_t Read();
    /// Decodes the character at a position of the text, malformed bytes as U+FFFD, and moves the position past it.
    char32_t CharacterAt(std::size_t& position) const;

    Token NextToken();
    bool StartsNumberWord() const;
    /// Where the bare word at the position ends; its characters go to the word when one is given.
    std::size_t WordEnd(std::string* word = nullptr) const;
    std::string ReadWord();
    JsonObject ReadValue(Token token, int depth);
    JsonObject ReadObject(int depth);
    JsonObject ReadArray(int depth);
    JsonObject ReadNumber();
    std::string ReadString();
    /// The string at the position, as the text given when it has the same characters, read where it stands.
    JsonObject ReadString(const SharedText& known);
    void ReadEscape(StringBuilder& text);

    /// The text is read where it stands, as UTF-8, so that reading a large one takes no copy of it.
    std::string_view _text;
    std::size_t _position = 0;
    const JsonMap* _known;
};

}  // namespace Kleb::Brenic
