#pragma once

#include <stdexcept>
#include <utility>
#include <vector>

namespace Engine {

/// A small map that keeps its entries in the order of insertion, for maps whose order shows in output.
/// Look-ups are linear, and inserting invalidates pointers to values.
template <class Key, class Value>
class OrderedMap {
public:
    using Entry = std::pair<Key, Value>;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<Entry> entries) : _entries(entries) {}

    const Value* Find(const auto& key) const {
        for (const Entry& entry : _entries) {
            if (entry.first == key) return &entry.second;
        }
        return nullptr;
    }
    Value* Find(const auto& key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }

    const Value& at(const auto& key) const {
        if (const Value* value = Find(key)) return *value;
        throw std::out_of_range("The key is not in the map");
    }
    Value& at(const auto& key) { return const_cast<Value&>(std::as_const(*this).at(key)); }

    Value& operator[](const Key& key) {
        if (Value* value = Find(key)) return *value;
        return _entries.emplace_back(key, Value()).second;
    }

    bool contains(const auto& key) const { return Find(key) != nullptr; }
    bool erase(const Key& key) {
        return std::erase_if(_entries, [key](const Entry& entry) { return entry.first == key; }) > 0;
    }
    void clear() { _entries.clear(); }
    bool empty() const { return _entries.empty(); }
    std::size_t size() const { return _entries.size(); }
    auto begin() { return _entries.begin(); }
    auto end() { return _entries.end(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }
    bool operator==(const OrderedMap&) const = default;

private:
    std::vector<Entry> _entries;
};

}  // namespace Engine
