#include "engine/core/ordered_json.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/document_sax.h"

namespace Engine {
namespace {

using Json = nlohmann::ordered_json;
/// The object's members as the vector that holds them, whose own look-ups do not walk them.
using Members = Json::object_t::Container;

/// Builds the document as the parser reads it. The members of each open object are found by a hash index once the
/// object has more than a few of them.
class OrderedBuilder : public DocumentSax<Json> {
public:
    Json document;

private:
    /// Below this many members, walking them is as quick as hashing.
    static constexpr std::size_t kIndexedFrom = 8;

    struct Container {
        Json* value;
        /// The position of each member's key, once the object has many.
        std::unique_ptr<std::unordered_map<std::string, std::size_t>> positions;
    };

    Json* Add(Json value) {
        if (_open.empty()) {
            document = std::move(value);
            return &document;
        }
        Container& parent = _open.back();
        if (parent.value->is_array()) {
            auto& array = parent.value->get_ref<Json::array_t&>();
            array.push_back(std::move(value));
            return &array.back();
        }
        Members& object = parent.value->get_ref<Json::object_t&>();
        if (const std::size_t position = PositionOf(parent, object); position < object.size()) {
            object[position].second = std::move(value);
            return &object[position].second;
        }
        if (parent.positions) parent.positions->emplace(_key, object.size());
        object.emplace_back(std::move(_key), std::move(value));
        if (!parent.positions && object.size() >= kIndexedFrom) {
            parent.positions = std::make_unique<std::unordered_map<std::string, std::size_t>>();
            for (std::size_t member = 0; member < object.size(); ++member)
                parent.positions->emplace(object[member].first, member);
        }
        return &object.back().second;
    }

    /// Where the key is among the object's members; past the end when it is new.
    std::size_t PositionOf(const Container& parent, const Members& object) const {
        if (parent.positions) {
            const auto found = parent.positions->find(_key);
            return found == parent.positions->end() ? object.size() : found->second;
        }
        std::size_t position = 0;
        while (position < object.size() && object[position].first != _key) ++position;
        return position;
    }

    bool Place(Json value) override {
        Add(std::move(value));
        return true;
    }

    bool Open(Json value) override {
        _open.push_back({Add(std::move(value)), nullptr});
        return true;
    }

    bool Close() override {
        _open.pop_back();
        return true;
    }

    std::vector<Container> _open;
};

}  // namespace

nlohmann::ordered_json ParseOrderedJson(std::string_view text) {
    OrderedBuilder builder;
    if (!Json::sax_parse(text, &builder)) return Json(Json::value_t::discarded);
    return std::move(builder.document);
}

}  // namespace Engine
