#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace Server {

/// The JSON of what this server reads and answers, whose objects keep their keys in the order given.
using Json = nlohmann::ordered_json;

/// A JSON object's members in their order. The ordered object finds a key by walking its members, so filling it
/// member by member takes time in the square of their number; here each key is found through a hash index. The index
/// hashes keys as it is given and compares them as the JSON's own text type does, so that a count of its work counts
/// every other search among them as well.
template <class JsonType = Json, class Hash = std::hash<typename JsonType::string_t>>
class Members {
public:
    using Key = typename JsonType::string_t;

    Members() = default;
    /// The members of an object whose keys are each given once, as a read gives them.
    explicit Members(JsonType object) {
        _entries = std::move(static_cast<Entries&>(object.template get_ref<typename JsonType::object_t&>()));
        _places.reserve(_entries.size());
        for (std::size_t place = 0; place < _entries.size(); ++place) _places.emplace(_entries[place].first, place);
    }

    /// Sets the member, or adds it at the end: a key given twice keeps its first place and its last value.
    void Set(Key key, JsonType value) {
        const auto [place, isNew] = _places.try_emplace(key, _entries.size());
        if (isNew) {
            _entries.emplace_back(std::move(key), std::move(value));
        } else {
            _entries[place->second].second = std::move(value);
        }
    }
    JsonType ToJson() && {
        JsonType object = JsonType::object();
        static_cast<Entries&>(object.template get_ref<typename JsonType::object_t&>()) = std::move(_entries);
        return object;
    }

private:
    using Entries = typename JsonType::object_t::Container;

    Entries _entries;
    std::unordered_map<Key, std::size_t, Hash> _places;
};

/// Builds the value that the library's parse of the text would give, each object through Members.
template <class JsonType, class Hash>
class JsonBuilder {
    using Text = typename JsonType::string_t;

public:
    explicit JsonBuilder(bool throws) : _throws(throws) {}

    bool null() { return Put(nullptr); }
    bool boolean(bool value) { return Put(value); }
    bool number_integer(typename JsonType::number_integer_t value) { return Put(value); }
    bool number_unsigned(typename JsonType::number_unsigned_t value) { return Put(value); }
    bool number_float(typename JsonType::number_float_t value, const Text&) { return Put(value); }
    bool string(Text& value) { return Put(std::move(value)); }
    bool binary(typename JsonType::binary_t& value) { return Put(JsonType::binary(std::move(value))); }
    bool start_object(std::size_t) {
        _open.push_back({.isObject = true});
        return true;
    }
    bool key(Text& value) {
        _open.back().key = std::move(value);
        return true;
    }
    bool end_object() {
        JsonType done = std::move(_open.back().members).ToJson();
        _open.pop_back();
        return Put(std::move(done));
    }
    bool start_array(std::size_t) {
        _open.push_back({.isObject = false, .array = JsonType::array()});
        return true;
    }
    bool end_array() {
        JsonType done = std::move(_open.back().array);
        _open.pop_back();
        return Put(std::move(done));
    }
    /// The library hands over the error of its own type, which is thrown as its parse would throw it.
    template <class Error>
    bool parse_error(std::size_t, const std::string&, const Error& error) {
        if (_throws) throw error;
        return false;
    }

    std::optional<JsonType> Take() && { return std::move(_value); }

private:
    struct Open {
        bool isObject = false;
        JsonType array;
        Members<JsonType, Hash> members;
        Text key;
    };

    bool Put(JsonType value) {
        if (_open.empty()) {
            _value = std::move(value);
        } else if (Open& parent = _open.back(); parent.isObject) {
            parent.members.Set(std::move(parent.key), std::move(value));
        } else {
            parent.array.push_back(std::move(value));
        }
        return true;
    }

    bool _throws;
    std::vector<Open> _open;
    std::optional<JsonType> _value;
};

/// The text read as the library's own parse reads it into an ordered JSON, in time that grows with its size: the same
/// values, keys in the same order, a key given twice in its first place with its last value. Nothing where the text is
/// no JSON; or, where it throws, the library's own error.
template <class JsonType = Json, class Hash = std::hash<typename JsonType::string_t>>
std::optional<JsonType> ReadJson(std::string_view text, bool throws = false) {
    JsonBuilder<JsonType, Hash> builder(throws);
    if (!JsonType::sax_parse(text, &builder)) return std::nullopt;
    return std::move(builder).Take();
}

}  // namespace Server
