#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/json_sax.h"
#include "plix/services/read_json.h"

namespace Plix {

/// A value of the text that is no object or array, with what a record's fields can take of it: what the library's
/// document would convert it to.
struct JsonScalar {
    /// For an int field: a boolean, any number, a real one through `ClampToInt`.
    std::optional<int> number;
    /// For a float field: a boolean or any number, a real one through `ClampToInt` too.
    std::optional<float> real;
    std::optional<bool> boolean;
    std::string* text = nullptr;
};

/// What a reader does with an object or an array that opens.
enum class JsonOpen {
    /// Its keys and values come to the reader, and then its end.
    Read,
    /// None of what it holds comes to the reader, however deep it nests.
    Skip,
    /// The text is not what the reader reads.
    Refuse,
};

/// Reads a text straight into a record as it is parsed, since the library's document of a large text takes many times
/// the text's size. `Engine::SaxParse` calls the stream in the order of the text, as the library's parser would, and
/// makes each string once; the stream passes on what lies within the values that the reader reads:
///
///     bool OnKey(std::string& key);                          a key of an object that is read
///     bool OnScalar(const JsonScalar& value);                false refuses the text
///     JsonOpen OnOpen(bool isObject, std::string_view rest); `rest` is the text after the `{` or `[`
///     void OnClose();                                        of an object or array that is read
template <class Reader>
class JsonStream {
public:
    /// False when the text is no JSON, or the reader refused it. Where the text is no JSON, the error, if asked for,
    /// takes the parse error's message.
    static bool Read(std::string_view text, Reader& reader, std::string* error = nullptr) {
        JsonStream stream(text, reader, error);
        return Engine::SaxParse(text, stream, &stream._opened);
    }

    // The parser's calls.
    bool null() { return OnScalar({}); }
    bool boolean(bool value) {
        return OnScalar({.number = value ? 1 : 0, .real = value ? 1.0f : 0.0f, .boolean = value});
    }
    bool number_integer(nlohmann::json::number_integer_t value) { return OnNumber(value); }
    bool number_unsigned(nlohmann::json::number_unsigned_t value) { return OnNumber(value); }
    bool number_float(nlohmann::json::number_float_t value, const std::string& /*text*/) {
        return OnNumber(ClampToInt(value));
    }
    bool string(std::string& value) { return OnScalar({.text = &value}); }
    bool binary(nlohmann::json::binary_t& /*value*/) { return OnScalar({}); }
    bool start_object(std::size_t /*size*/) { return OnOpen(true); }
    bool start_array(std::size_t /*size*/) { return OnOpen(false); }
    bool end_object() { return OnClose(); }
    bool end_array() { return OnClose(); }
    bool key(std::string& key) { return _skipped > 0 || _reader.OnKey(key); }
    bool parse_error(std::size_t /*position*/, const std::string& /*token*/, const nlohmann::detail::exception& error) {
        if (_error) *_error = error.what();
        return false;
    }

private:
    JsonStream(std::string_view text, Reader& reader, std::string* error)
        : _text(text), _reader(reader), _error(error) {}

    template <class Number>
    bool OnNumber(Number value) {
        return OnScalar({.number = static_cast<int>(value), .real = static_cast<float>(value)});
    }

    bool OnScalar(const JsonScalar& value) { return _skipped > 0 || _reader.OnScalar(value); }

    bool OnOpen(bool isObject) {
        if (_skipped > 0) {
            ++_skipped;
            return true;
        }
        switch (_reader.OnOpen(isObject, _text.substr(_opened))) {
            case JsonOpen::Read:
                return true;
            case JsonOpen::Skip:
                _skipped = 1;
                return true;
            case JsonOpen::Refuse:
                return false;
        }
        return false;
    }

    bool OnClose() {
        if (_skipped > 0) {
            --_skipped;
        } else {
            _reader.OnClose();
        }
        return true;
    }

    std::string_view _text;
    /// Just past the `{` or `[` of the object or array that opened last.
    std::size_t _opened = 0;
    Reader& _reader;
    std::string* _error;
    /// How deep the text is within a value that is skipped.
    int _skipped = 0;
};

}  // namespace Plix
