#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/document_sax.h"
#include "engine/core/json_sax.h"

namespace Engine {
namespace Detail {

/// Builds the document as the parser reads it. The members of each open object are gathered in a list of its own and
/// moved into the object as it closes, at its size: the library's object keeps each key as a constant, so as its own
/// list grew it would copy every key and value it held. Once an object has more than a few members, they are found by
/// a table of their positions beside that list, which holds no key of its own: a long key is made once. Keys are hashed
/// as `Hash` does and compared as the JSON's own text type does, so that a count of that work counts every search among
/// them. The lists and tables of each depth are kept for the next object at that depth.
template <class JsonType, class Hash>
class OrderedBuilder : public DocumentSax<JsonType> {
    using Key = typename JsonType::string_t;
    using Member = std::pair<Key, JsonType>;

public:
    explicit OrderedBuilder(bool throws) : DocumentSax<JsonType>(throws) {}

    JsonType document;

private:
    /// Below this many members, walking them is as quick as hashing.
    static constexpr std::size_t kIndexedFrom = 8;

    /// A place of the table: the position of a member plus one (zero marks a free place), and the low half of its
    /// key's hash, by which it is placed again as the table grows, and which spares most comparisons of keys that only
    /// share a place. An object has far fewer than 2^32 members: each takes some bytes of the text and many more of
    /// memory.
    struct Slot {
        std::uint32_t position = 0;
        std::uint32_t hash = 0;
    };

    struct Level {
        JsonType* value = nullptr;
        std::vector<Member> members;
        /// Empty until the object has `kIndexedFrom` members; then at most half full.
        std::vector<Slot> slots;
    };

    static std::uint32_t HashOf(const Key& key) {
        // Mixed, since the table takes the hash's low bits.
        constexpr std::uint64_t kMixer = 0x9E3779B97F4A7C15;
        const std::uint64_t mixed = static_cast<std::uint64_t>(Hash{}(key)) * kMixer;
        return static_cast<std::uint32_t>(mixed ^ (mixed >> 32));
    }

    /// The place of the key of this hash in the table, or the free place where it would go.
    static std::size_t PlaceOf(const Level& level, const Key& key, std::uint32_t hash) {
        const std::size_t mask = level.slots.size() - 1;
        std::size_t place = hash & mask;
        for (; level.slots[place].position != 0; place = (place + 1) & mask) {
            const Slot& slot = level.slots[place];
            if (slot.hash == hash && level.members[slot.position - 1].first == key) break;
        }
        return place;
    }

    /// Makes the table the size given, and sets each member in it; each member's hash is taken from the table before,
    /// where there is one.
    static void Lay(Level& level, std::size_t places) {
        std::vector<Slot> before = std::move(level.slots);
        level.slots.assign(places, Slot());
        const std::size_t mask = places - 1;
        const auto set = [&](Slot slot) {
            std::size_t place = slot.hash & mask;
            while (level.slots[place].position != 0) place = (place + 1) & mask;
            level.slots[place] = slot;
        };
        if (before.empty()) {
            for (std::size_t position = 0; position < level.members.size(); ++position)
                set({static_cast<std::uint32_t>(position + 1), HashOf(level.members[position].first)});
        } else {
            for (const Slot& slot : before) {
                if (slot.position != 0) set(slot);
            }
        }
    }

    /// Where the member of the key is; a new member's value where there is none yet.
    JsonType& MemberOf(Level& level) {
        Key& key = this->_key;
        std::vector<Member>& members = level.members;
        if (level.slots.empty()) {
            for (Member& member : members) {
                if (member.first == key) return member.second;
            }
            members.emplace_back(std::move(key), JsonType());
            if (members.size() == kIndexedFrom) Lay(level, 4 * kIndexedFrom);
            return members.back().second;
        }
        const std::uint32_t hash = HashOf(key);
        const std::size_t place = PlaceOf(level, key, hash);
        if (level.slots[place].position != 0) return members[level.slots[place].position - 1].second;
        members.emplace_back(std::move(key), JsonType());
        level.slots[place] = {static_cast<std::uint32_t>(members.size()), hash};
        if (2 * members.size() > level.slots.size()) Lay(level, 2 * level.slots.size());
        return members.back().second;
    }

    JsonType* Add(JsonType value) {
        if (_depth == 0) {
            document = std::move(value);
            return &document;
        }
        Level& parent = _levels[_depth - 1];
        if (parent.value->is_array()) {
            auto& array = parent.value->template get_ref<typename JsonType::array_t&>();
            array.push_back(std::move(value));
            return &array.back();
        }
        JsonType& member = MemberOf(parent);
        member = std::move(value);
        return &member;
    }

    bool Place(JsonType value) override {
        Add(std::move(value));
        return true;
    }

    bool Open(JsonType value) override {
        JsonType* opened = Add(std::move(value));
        if (_depth == _levels.size()) _levels.emplace_back();
        Level& level = _levels[_depth++];
        level.value = opened;
        level.members.clear();
        level.slots.clear();
        return true;
    }

    bool Close() override {
        Level& level = _levels[--_depth];
        if (level.value->is_object()) {
            auto& object = level.value->template get_ref<typename JsonType::object_t&>();
            object.reserve(level.members.size());
            for (Member& member : level.members) object.emplace_back(std::move(member.first), std::move(member.second));
        }
        return true;
    }

    /// The objects and arrays that are open, outermost first, and those that were open deeper, whose lists are kept.
    std::vector<Level> _levels;
    std::size_t _depth = 0;
};

}  // namespace Detail

/// Parses a JSON text into an object that keeps its members in the order of the text, in time that grows with the text
/// alone: the library's own parser looks each new key up among all the members before it. The text is read by
/// `SaxParse`, which makes each string once. A key given twice keeps its
/// first place and takes the later value, as with the library's parser. A text that is no JSON gives a discarded
/// value, as the library's parser does when it is told not to throw; or, where it throws, the parse error. Any JSON of
/// the library's kind with ordered objects may be read into; keys are hashed as `Hash` says.
template <class JsonType = nlohmann::ordered_json, class Hash = std::hash<typename JsonType::string_t>>
JsonType ParseOrderedJson(std::string_view text, bool throws = false) {
    Detail::OrderedBuilder<JsonType, Hash> builder(throws);
    if (!SaxParse<JsonType>(text, builder)) return JsonType(JsonType::value_t::discarded);
    return std::move(builder.document);
}

}  // namespace Engine
