#pragma once

#include <optional>

#include "engine/core/ordered_map.h"
#include "tavix/tavix.h"

namespace Kleb::Tavix::Tools {

/// A map that can be read in both directions: keys are unique, and so are values. Pairs keep the order of adding.
template <class TKey, class TValue>
class Map {
public:
    using Pair = std::pair<TKey, TValue>;

    int Count() const { return static_cast<int>(_forward.size()); }
    std::vector<TKey> Keys() const { return KeysOf(_forward); }
    std::vector<TValue> Values() const { return KeysOf(_reverse); }

    // Both throw std::out_of_range for what is missing.
    const TValue& ValueOf(const TKey& key) const { return _forward.at(key); }
    const TKey& KeyOf(const TValue& value) const { return _reverse.at(value); }

    const TValue* TryGetValue(const TKey& key) const { return _forward.Find(key); }
    const TKey* TryGetKey(const TValue& value) const { return _reverse.Find(value); }
    bool ContainsKey(const TKey& key) const { return _forward.contains(key); }
    bool ContainsValue(const TValue& value) const { return _reverse.contains(value); }
    /// Only looks at the key.
    bool Contains(const Pair& pair) const { return ContainsKey(pair.first); }

    /// Throws std::invalid_argument, and changes nothing, when the key or the value is present.
    void Add(const TKey& key, const TValue& value) {
        if (ContainsKey(key) || ContainsValue(value)) {
            throw std::invalid_argument("An item with the same key has already been added.");
        }
        _forward[key] = value;
        _reverse[value] = key;
    }
    void Add(const Pair& pair) { Add(pair.first, pair.second); }

    bool Remove(TKey key) { return ContainsKey(key) && _reverse.erase(ValueOf(key)) && _forward.erase(key); }
    bool RemoveValue(const TValue& value) { return ContainsValue(value) && Remove(KeyOf(value)); }
    /// Only looks at the key.
    bool Remove(const Pair& pair) { return Remove(pair.first); }

    void Clear() {
        _forward.clear();
        _reverse.clear();
    }

    auto begin() const { return _forward.begin(); }
    auto end() const { return _forward.end(); }

private:
    template <class K, class V>
    static std::vector<K> KeysOf(const OrderedMap<K, V>& map) {
        std::vector<K> keys;
        for (const auto& entry : map) keys.push_back(entry.first);
        return keys;
    }

    OrderedMap<TKey, TValue> _forward;
    OrderedMap<TValue, TKey> _reverse;
};

}  // namespace Kleb::Tavix::Tools
