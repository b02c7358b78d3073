#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/document_sax.h"
#include "engine/core/json_sax.h"

namespace Engine {
namespace Detail {

/// Builds the document as the parser reads it. The members of each open object are found by a hash index once the
/// object has more than a few of them, and are kept in the vector that holds them, whose own look-ups do not walk them.
/// Keys are hashed as `Hash` does and compared as the JSON's own text type does, so that a count of that work counts
/// every search among them.
template <class JsonType, class Hash>
class OrderedBuilder : public DocumentSax<JsonType> {
    using Key = typename JsonType::string_t;
    using Members = typename JsonType::object_t::Container;

public:
    JsonType document;

private:
    /// Below this many members, walking them is as quick as hashing.
    static constexpr std::size_t kIndexedFrom = 8;

    struct Container {
        JsonType* value;
        /// The position of each member's key, once the object has many.
        std::unique_ptr<std::unordered_map<Key, std::size_t, Hash>> positions;
    };

    JsonType* Add(JsonType value) {
        if (_open.empty()) {
            document = std::move(value);
            return &document;
        }
        Container& parent = _open.back();
        if (parent.value->is_array()) {
            auto& array = parent.value->template get_ref<typename JsonType::array_t&>();
            array.push_back(std::move(value));
            return &array.back();
        }
        Members& object = parent.value->template get_ref<typename JsonType::object_t&>();
        if (const std::size_t position = PositionOf(parent, object); position < object.size()) {
            object[position].second = std::move(value);
            return &object[position].second;
        }
        if (parent.positions) parent.positions->emplace(this->_key, object.size());
        object.emplace_back(std::move(this->_key), std::move(value));
        if (!parent.positions && object.size() >= kIndexedFrom) {
            parent.positions = std::make_unique<std::unordered_map<Key, std::size_t, Hash>>();
            for (std::size_t member = 0; member < object.size(); ++member)
                parent.positions->emplace(object[member].first, member);
        }
        return &object.back().second;
    }

    /// Where the key is among the object's members; past the end when it is new.
    std::size_t PositionOf(const Container& parent, const Members& object) const {
        if (parent.positions) {
            const auto found = parent.positions->find(this->_key);
            return found == parent.positions->end() ? object.size() : found->second;
        }
        std::size_t position = 0;
        while (position < object.size() && !(object[position].first == this->_key)) ++position;
        return position;
    }

    bool Place(JsonType value) override {
        Add(std::move(value));
        return true;
    }

    bool Open(JsonType value) override {
        _open.push_back({Add(std::move(value)), nullptr});
        return true;
    }

    bool Close() override {
        _open.pop_back();
        return true;
    }

    std::vector<Container> _open;
};

}  // namespace Detail

/// Parses a JSON text into an object that keeps its members in the order of the text, in time that grows with the text
/// alone: the library's own parser looks each new key up among all the members before it. The text is read by
/// `SaxParse`, which makes each string once. A key given twice keeps its
/// first place and takes the later value, as with the library's parser. A text that is no JSON gives a discarded
/// value, as the library's parser does when it is told not to throw. Any JSON of the library's kind with ordered
/// objects may be read into; keys are hashed as `Hash` says.
template <class JsonType = nlohmann::ordered_json, class Hash = std::hash<typename JsonType::string_t>>
JsonType ParseOrderedJson(std::string_view text) {
    Detail::OrderedBuilder<JsonType, Hash> builder;
    if (!SaxParse<JsonType>(text, builder)) return JsonType(JsonType::value_t::discarded);
    return std::move(builder.document);
}

}  // namespace Engine
