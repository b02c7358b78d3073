#include "phone/sdk/remote_entries.h"

#include "engine/core/json_sax.h"

namespace Phone {
namespace {

/// Takes in the members of the last "entries" object of the answer as it is parsed, since the library's ordered object
/// would look each key up from its first.
class EntriesReader : public nlohmann::json_sax<nlohmann::json> {
public:
    /// Whether the answer was an object whose last "entries" member is an object.
    bool IsAnswer() const { return _isRootObject && _areEntriesObject; }
    OrderedMap<std::string, std::optional<std::string>> entries;

    bool null() override { return Value(nullptr); }
    bool boolean(bool /*value*/) override { return Value(nullptr); }
    bool number_integer(number_integer_t /*value*/) override { return Value(nullptr); }
    bool number_unsigned(number_unsigned_t /*value*/) override { return Value(nullptr); }
    bool number_float(number_float_t /*value*/, const string_t& /*text*/) override { return Value(nullptr); }
    bool string(string_t& value) override { return Value(&value); }
    bool binary(binary_t& /*value*/) override { return Value(nullptr); }
    bool start_object(std::size_t /*size*/) override { return Open(true); }
    bool start_array(std::size_t /*size*/) override { return Open(false); }
    bool end_object() override { return --_depth, true; }
    bool end_array() override { return --_depth, true; }
    bool key(string_t& key) override {
        if (_depth == kRootDepth) {
            _isInEntries = key == "entries";
            if (_isInEntries) {
                _areEntriesObject = false;
                entries.clear();
            }
        } else if (_depth == kEntryDepth && _isInEntries) {
            _key = std::move(key);
        }
        return true;
    }
    bool parse_error(std::size_t /*position*/, const std::string& /*token*/,
                     const nlohmann::detail::exception& /*error*/) override {
        return false;
    }

private:
    static constexpr int kRootDepth = 1;
    static constexpr int kEntryDepth = 2;

    bool IsEntry() const { return _depth == kEntryDepth && _isInEntries && _areEntriesObject; }

    bool Value(string_t* text) {
        if (IsEntry()) entries[_key] = text ? std::optional(std::move(*text)) : std::nullopt;
        return true;
    }

    bool Open(bool isObject) {
        if (_depth == 0) _isRootObject = isObject;
        if (_depth == kRootDepth && _isInEntries) _areEntriesObject = isObject;
        if (IsEntry()) entries[_key] = std::nullopt;
        ++_depth;
        return true;
    }

    int _depth = 0;
    bool _isRootObject = false;
    bool _isInEntries = false;
    bool _areEntriesObject = false;
    std::string _key;
};

}  // namespace

std::optional<OrderedMap<std::string, std::string>> ReadRemoteEntries(std::string_view text) {
    EntriesReader reader;
    if (!SaxParse(text, reader) || !reader.IsAnswer()) return std::nullopt;
    OrderedMap<std::string, std::string> values;
    for (auto& [key, value] : reader.entries) {
        if (value) values[key] = std::move(*value);
    }
    return values;
}

}  // namespace Phone
