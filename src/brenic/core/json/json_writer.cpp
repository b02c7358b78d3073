#include "brenic/core/json/json_writer.h"

#include <utility>

#include <fmt/format.h>

#include "brenic/core/json/json_conversions.h"
#include "engine/core/format.h"

namespace Kleb::Brenic {
namespace {

constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;

void AppendEscaped(std::string& text, char32_t c) {
    constexpr std::u32string_view kSpecial = U"\b\t\n\f\r\"\\";
    constexpr std::string_view kEscapes = "btnfr\"\\";
    if (const auto special = kSpecial.find(c); special != kSpecial.npos) {
        text += {'\\', kEscapes[special]};
    } else if (c >= ' ' && c <= '~') {
        text += static_cast<char>(c);
    } else if (c <= 0xFFFF) {
        text += fmt::format("\\u{:04x}", static_cast<unsigned>(c));
    } else {
        AppendEscaped(text, 0xD800 + ((c - 0x10000) >> 10));
        AppendEscaped(text, 0xDC00 + (c & 0x3FF));
    }
}

}  // namespace

void JsonWriter::BeginValue() {
    if (std::exchange(_needsComma, true)) _text += ',';
}

void JsonWriter::Open(char bracket) {
    BeginValue();
    _text += bracket;
    _needsComma = false;
}

void JsonWriter::Close(char bracket) {
    _text += bracket;
    _needsComma = true;
}

void JsonWriter::Key(std::string_view name) {
    Write(name);
    _text += ':';
    _needsComma = false;
}

void JsonWriter::Word(std::string_view word) {
    if (_quoteNext) return Write(word);
    BeginValue();
    _text += word;
}

void JsonWriter::Write(std::string_view text) {
    BeginValue();
    _quoteNext = false;
    _text += '"';
    // A piece at a time, so that a long text is never held decoded whole. A piece ends before a byte that begins a
    // character, so each decodes as it would in place.
    constexpr std::size_t kPiece = 64 * 1024;
    // Room for a long text, and a piece more for what follows, is asked for before it goes in, so that it is not
    // grown step by step on the way. The string may still round that room up to twice what it had, and a text whose
    // escapes take more bytes than it has grows it again.
    if (text.size() > kPiece) _text.reserve(_text.size() + text.size() + kPiece);
    while (!text.empty()) {
        std::size_t end = std::min(kPiece, text.size());
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
        for (const char32_t c : DecodeUtf8(text.substr(0, end))) AppendEscaped(_text, c);
        text.remove_prefix(end);
    }
    _text += '"';
}

void JsonWriter::Write(float number) { Word(ToSignificantText(number, kFloatDigits)); }

void JsonWriter::Write(double number) { Word(ToSignificantText(number, kDoubleDigits)); }

void JsonWriter::Write(const Color& color) {
    const auto byte = [](float channel) { return RoundToInt(Clamp01(channel) * 255); };
    Write(fmt::format("#{:02X}{:02X}{:02X}{:02X}", byte(color.r), byte(color.g), byte(color.b), byte(color.a)));
}

void JsonWriter::Write(DateTime time, std::string_view format) {
    Write(format.empty() ? ToText(PackDateTime(time)) : time.ToText(format));
}

void JsonWriter::WriteValue(const JsonObject& json) {
    using enum JsonObject::Kind;
    switch (json.GetKind()) {
        case Null:
            return Word("null");
        case Boolean:
            return Word(ToText(json.BoolValue()));
        case Integer:
            return Word(ToText(json.LongValue()));
        case Number:
            return Write(json.DoubleValue());
        case String:
            return Write(std::string_view(*json.SharedStringValue()));
        case Array:
            Open('[');
            for (const JsonObject& element : json.ArrayValue()) WriteValue(element);
            return Close(']');
        case Object:
            Open('{');
            for (const auto& [key, member] : json.DictValue()) Key(key), WriteValue(member);
            return Close('}');
    }
}

}  // namespace Kleb::Brenic
