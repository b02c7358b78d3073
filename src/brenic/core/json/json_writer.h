#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "brenic/core/json/json_object.h"
#include "engine/math/math.h"
#include "engine/time/date_time.h"

namespace Kleb::Brenic {

/// Builds compact JSON text, and puts in the commas itself. Booleans are True and False, a float has 7 significant
/// digits and a double 15.
class JsonWriter {
public:
    /// Takes "[" or "{", and the matching bracket.
    void Open(char bracket);
    void Close(char bracket);
    void Key(std::string_view name);

    /// Puts double quotes around the next word.
    void QuoteNext() { _quoteNext = true; }
    /// A value that needs no escaping.
    void Word(std::string_view word);
    void Write(std::string_view text);
    void Write(float number);
    void Write(double number);
    void Write(const Color& color);
    /// Without a format, the packed form.
    void Write(DateTime time, std::string_view format);
    void WriteValue(const JsonObject& json);

    std::string Take() { return std::move(_text); }

private:
    void BeginValue();

    std::string _text;
    bool _needsComma = false;
    bool _quoteNext = false;
};

}  // namespace Kleb::Brenic
