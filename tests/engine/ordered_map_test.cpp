#include "engine/core/ordered_map.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Engine {
namespace {

/// A key that counts how often it is compared.
struct CountedKey {
    int id = 0;
    static inline int comparisons = 0;
    bool operator==(const CountedKey& other) const {
        ++comparisons;
        return id == other.id;
    }
};

/// A view of a text that counts how often it is compared with a key: a map of texts finds it as it finds any
/// `std::string_view` or literal, by what it converts to.
struct CountedView : std::string_view {
    static inline int comparisons = 0;
    friend bool operator==(const std::string& key, const CountedView& view) {
        ++comparisons;
        return key == std::string_view(view);
    }
};

std::vector<std::string> KeysOf(const OrderedMap<std::string, int>& map) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : map) keys.push_back(key);
    return keys;
}

}  // namespace
}  // namespace Engine

template <>
struct std::hash<Engine::CountedKey> {
    std::size_t operator()(const Engine::CountedKey& key) const { return std::hash<int>{}(key.id); }
};

namespace Engine {
namespace {

TEST(OrderedMap, KeepsTheOrderOfFirstInsertionThroughRepeatsAndErasing) {
    // Small maps go without the index, large ones with it: both behave the same.
    for (const int count : {5, 1000}) {
        OrderedMap<std::string, int> map;
        for (int i = count; i-- > 0;) map[std::to_string(i)] = i;
        map["3"] = 30;
        EXPECT_EQ(map.size(), static_cast<std::size_t>(count));
        EXPECT_EQ(map.at("3"), 30);
        EXPECT_EQ(KeysOf(map).front(), std::to_string(count - 1));

        EXPECT_TRUE(map.erase("3"));
        EXPECT_FALSE(map.erase("3"));
        EXPECT_FALSE(map.contains(std::string_view("3")));
        std::vector<std::string> expected;
        for (int i = count; i-- > 0;) {
            if (i != 3) expected.push_back(std::to_string(i));
        }
        EXPECT_EQ(KeysOf(map), expected);
        for (int i = 0; i < count; ++i) {
            if (i != 3) EXPECT_EQ(*map.Find(std::to_string(i)), i) << i;
        }
        // A key erased and given again goes to the end.
        map["3"] = 3;
        EXPECT_EQ(KeysOf(map).back(), "3");
        EXPECT_THROW(map.at("missing"), std::out_of_range);
    }
}

TEST(OrderedMap, AKeyGivenTwiceAtConstructionIsShownTwiceFoundFirstAndErasedWhole) {
    OrderedMap<std::string, int> map = {{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5},
                                        {"a", 6}, {"f", 7}, {"g", 8}, {"h", 9}, {"i", 10}};
    EXPECT_EQ(map.size(), 10U);
    EXPECT_EQ(map.at("a"), 1);
    map["a"] = 11;
    EXPECT_EQ(KeysOf(map), (std::vector<std::string>{"a", "b", "c", "d", "e", "a", "f", "g", "h", "i"}));
    EXPECT_EQ(map.at("a"), 11);
    EXPECT_TRUE(map.erase("a"));
    EXPECT_EQ(KeysOf(map), (std::vector<std::string>{"b", "c", "d", "e", "f", "g", "h", "i"}));
    EXPECT_EQ(map.at("i"), 10);
}

TEST(OrderedMap, ALookUpInALargeMapComparesAKeyOrTwo) {
    constexpr int kCount = 100'000;
    OrderedMap<CountedKey, int> map;
    for (int i = 0; i < kCount; ++i) map[CountedKey{i * 7}] = i;
    for (const int id : {0, 7 * (kCount / 2), 7 * (kCount - 1), 3}) {
        CountedKey::comparisons = 0;
        const int* found = map.Find(CountedKey{id});
        EXPECT_LE(CountedKey::comparisons, 2) << id;
        EXPECT_EQ(found != nullptr, id % 7 == 0) << id;
    }
    // So with texts, looked up by a view of one.
    OrderedMap<std::string, int> texts;
    for (int i = 0; i < kCount; ++i) texts[std::to_string(i)] = i;
    for (const std::string_view text : {"0", "50000", "99999", "x"}) {
        CountedView::comparisons = 0;
        const int* found = texts.Find(CountedView{text});
        EXPECT_LE(CountedView::comparisons, 2) << text;
        EXPECT_EQ(found != nullptr, text != "x") << text;
        EXPECT_EQ(texts.contains(CountedView{text}), found != nullptr) << text;
    }
    // Equal maps hold the same entries in the same order, however they came to be.
    OrderedMap<CountedKey, int> copy = map;
    copy[CountedKey{-1}] = 0;
    copy.erase(CountedKey{-1});
    EXPECT_EQ(copy, map);
}

}  // namespace
}  // namespace Engine
