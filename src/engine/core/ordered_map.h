#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

/// A map that keeps its entries in the order of insertion, for maps whose order shows in output.
///
/// Keys that can be hashed are found in constant time through an index beside the entries, which it builds once the
/// map has more than a few of them; other keys are found by walking the entries. Inserting invalidates pointers to
/// values, and erasing costs as much as the map is large. Entries given twice at construction are both kept and
/// shown, and a look-up finds the first of them.
template <class Key, class Value>
class OrderedMap {
public:
    using Entry = std::pair<Key, Value>;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<Entry> entries) : _entries(entries) { Reindex(); }

    const Value* Find(const auto& key) const {
        const std::size_t position = PositionOf(key);
        return position == kMissing ? nullptr : &_entries[position].second;
    }
    Value* Find(const auto& key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }

    const Value& at(const auto& key) const {
        if (const Value* value = Find(key)) return *value;
        throw std::out_of_range("The key is not in the map");
    }
    Value& at(const auto& key) { return const_cast<Value&>(std::as_const(*this).at(key)); }

    Value& operator[](const Key& key) {
        if (Value* value = Find(key)) return *value;
        _entries.emplace_back(key, Value());
        AddToIndex(_entries.size() - 1);
        return _entries.back().second;
    }

    bool contains(const auto& key) const { return PositionOf(key) != kMissing; }
    /// Removes every entry of the key; the others keep their order.
    bool erase(const Key& key) {
        if (!contains(key)) return false;
        std::erase_if(_entries, [&key](const Entry& entry) { return entry.first == key; });
        Reindex();
        return true;
    }
    /// Removes every entry that the test picks, in one pass; the others keep their order.
    std::size_t erase_if(const auto& pick) {
        const std::size_t removed = std::erase_if(_entries, [&pick](const Entry& entry) { return pick(entry); });
        if (removed > 0) Reindex();
        return removed;
    }
    void clear() {
        _entries.clear();
        _slots.clear();
    }
    bool empty() const { return _entries.empty(); }
    std::size_t size() const { return _entries.size(); }
    /// The keys must not be changed through these, since the index would no longer find them.
    auto begin() { return _entries.begin(); }
    auto end() { return _entries.end(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }
    bool operator==(const OrderedMap& other) const { return _entries == other._entries; }
    /// How many times the maps of this kind have built their index whole on this thread: a change that does it costs
    /// as much as the map is large.
    static std::size_t IndexBuilds() { return _indexBuilds; }

private:
    static constexpr std::size_t kMissing = static_cast<std::size_t>(-1);
    /// Below this many entries, walking them is as quick as hashing, and the map needs no index.
    static constexpr std::size_t kIndexedFrom = 8;
    static constexpr bool kStringKeys = std::same_as<Key, std::string>;
    static constexpr bool kHashable = requires(const Key& key) {
        { std::hash<Key>{}(key) } -> std::convertible_to<std::size_t>;
    };

    /// One place of the index: the position of an entry, plus one (zero marks a free place), and a part of its hash
    /// that spares most comparisons of keys that only share a place.
    struct Slot {
        std::uint32_t position = 0;
        std::uint32_t hash = 0;
    };

    /// Whether a look-up by this type of key can go through the index: it must hash as the stored keys do.
    template <class Lookup>
    static constexpr bool kIndexable =
        kHashable && (std::same_as<std::remove_cvref_t<Lookup>, Key> ||
                      (kStringKeys && std::convertible_to<const Lookup&, std::string_view>));

    template <class Lookup>
    static std::size_t HashOf(const Lookup& key) {
        std::size_t hash = 0;
        if constexpr (kStringKeys) {
            hash = std::hash<std::string_view>{}(std::string_view(key));
        } else {
            hash = std::hash<Key>{}(key);
        }
        // Mixed, since the standard hash of a number is the number itself, and the index takes its low bits.
        constexpr std::uint64_t kMixer = 0x9E3779B97F4A7C15;
        const std::uint64_t mixed = static_cast<std::uint64_t>(hash) * kMixer;
        return static_cast<std::size_t>(mixed ^ (mixed >> 32));
    }

    std::size_t PositionOf(const auto& key) const {
        using Lookup = std::remove_cvref_t<decltype(key)>;
        if constexpr (kIndexable<Lookup>) {
            if (!_slots.empty()) return IndexedPositionOf(key, HashOf(key));
        }
        for (std::size_t position = 0; position < _entries.size(); ++position) {
            if (_entries[position].first == key) return position;
        }
        return kMissing;
    }

    std::size_t IndexedPositionOf(const auto& key, std::size_t hash) const {
        const std::size_t mask = _slots.size() - 1;
        for (std::size_t place = hash & mask;; place = (place + 1) & mask) {
            const Slot& slot = _slots[place];
            if (slot.position == 0) return kMissing;
            if (slot.hash == static_cast<std::uint32_t>(hash) && _entries[slot.position - 1].first == key)
                return slot.position - 1;
        }
    }

    /// Indexes the entry at this position, unless an earlier entry holds the same key.
    void AddToIndex(std::size_t position) {
        if constexpr (kHashable) {
            if (_entries.size() <= kIndexedFrom) return;
            // At most half full, so that a key is found at its place or close to it.
            if (_slots.size() < 2 * _entries.size()) return Reindex();
            const std::size_t hash = HashOf(_entries[position].first);
            const std::size_t mask = _slots.size() - 1;
            std::size_t place = hash & mask;
            for (; _slots[place].position != 0; place = (place + 1) & mask) {
                const Slot& slot = _slots[place];
                if (slot.hash == static_cast<std::uint32_t>(hash) &&
                    _entries[slot.position - 1].first == _entries[position].first)
                    return;
            }
            _slots[place] = {static_cast<std::uint32_t>(position + 1), static_cast<std::uint32_t>(hash)};
        }
    }

    void Reindex() {
        _slots.clear();
        if constexpr (kHashable) {
            if (_entries.size() <= kIndexedFrom) return;
            ++_indexBuilds;
            std::size_t places = 1;
            while (places < 4 * _entries.size()) places *= 2;
            _slots.assign(places, Slot());
            for (std::size_t position = 0; position < _entries.size(); ++position) AddToIndex(position);
        }
    }

    std::vector<Entry> _entries;
    std::vector<Slot> _slots;
    static inline thread_local std::size_t _indexBuilds = 0;
};

}  // namespace Engine
