#include "engine/core/ordered_json.h"

#include <random>

#include <gtest/gtest.h>

#include "engine/core/format.h"
#include "support/counted_key.h"
#include "support/requested_bytes.h"

namespace Engine {
namespace {

using Json = nlohmann::ordered_json;

TEST(OrderedJson, ReadsWhatTheLibrarysParserReadsInTheSameOrder) {
    const char* const texts[] = {
        R"({"b": 1, "a": {"z": [1, 2.5, "x", null, true], "y": {}}, "c": []})",
        // A key given twice keeps its first place and its later value, in a small object and in an indexed one.
        R"({"b": 1, "a": 2, "b": {"c": 3}})",
        R"({"k9": 9, "k8": 8, "k7": 7, "k6": 6, "k5": 5, "k4": 4, "k3": 3, "k2": 2, "k1": 1, "k0": 0, "k5": "again"})",
        R"([{"a": 1}, [], [[{"b": -1, "a": 18446744073709551615}]]])",
        R"("text")",
        "3",
    };
    for (const char* text : texts) EXPECT_EQ(ParseOrderedJson(text).dump(), Json::parse(text).dump()) << text;
}

/// A random document's text whose objects draw their keys from a few, so that many are given twice, in objects both
/// below and above the size at which the reader indexes their members.
std::string RandomText(std::mt19937& random, int depth) {
    const auto below = [&](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
    switch (depth == 0 ? below(3) : below(6)) {
        case 0:
            return Format("{}", below(2000) - 1000);
        case 1:
            return Format("\"v{}\"", below(50));
        case 2:
            return below(2) == 0 ? "null" : "2.5";
        case 3: {
            std::string text = "[";
            for (int element = 0, elements = below(6); element < elements; ++element)
                text += (element ? "," : "") + RandomText(random, depth - 1);
            return text + "]";
        }
        default: {
            const int keys = 1 + below(20);
            std::string text = "{";
            for (int member = 0, members = below(24); member < members; ++member)
                text += Format("{}\"k{}\":{}", member ? "," : "", below(keys), RandomText(random, depth - 1));
            return text + "}";
        }
    }
}

TEST(OrderedJson, ARandomDocumentIsReadAsTheLibrarysParserReadsIt) {
    std::mt19937 random(11);
    for (int round = 0; round < 1'000; ++round) {
        const std::string text = RandomText(random, 3);
        EXPECT_EQ(ParseOrderedJson(text).dump(), Json::parse(text).dump()) << text;
        if (HasFailure()) return;
    }
}

TEST(OrderedJson, LongKeysAndValuesAreMadeOnce) {
    // Ten members of long keys and values in an object within another, then one of those keys again.
    constexpr std::size_t kLength = 100'000;
    const auto key = [](int member) { return std::string(kLength, static_cast<char>('a' + member)); };
    const auto value = [](int member) { return std::string(kLength, static_cast<char>('A' + member)); };
    std::string text = R"({"outer":{)";
    for (int member = 0; member < 10; ++member) text += Format(R"("{}":"{}",)", key(member), value(member));
    text += Format(R"("{}":"again"}})", key(3));
    [[maybe_unused]] const std::size_t before = requestedBytes;
    const Json json = ParseOrderedJson(text);
#ifndef VONDREL_BYTES_UNCOUNTED
    EXPECT_LT(requestedBytes - before, text.size() * 11 / 10) << "a key or a value was copied";
#endif
    const Json& outer = json.at("outer");
    ASSERT_EQ(outer.size(), 10);
    const Json::object_t::Container& members = outer.get_ref<const Json::object_t&>();
    for (int member = 0; member < 10; ++member) {
        EXPECT_EQ(members[member].first, key(member));
        EXPECT_EQ(members[member].second, member == 3 ? "again" : value(member));
    }
}

TEST(OrderedJson, AManyKeyedObjectKeepsItsOrderAndEachLaterValue) {
    constexpr int kKeys = 20'000;
    std::string text = "{";
    for (int key = kKeys - 1; key >= 0; --key) text += Format(R"("k{}": {},)", key, key);
    text += R"("k0": "last", "k19999": "again"})";
    [[maybe_unused]] const std::size_t before = requestedBytes;
    const Json json = ParseOrderedJson(text);
#ifndef VONDREL_BYTES_UNCOUNTED
    // The table of a many-keyed object grows by doubling: laid anew for each member, it would ask for gigabytes.
    EXPECT_LT(requestedBytes - before, kKeys * std::size_t{1'000}) << "bytes asked for";
#endif
    ASSERT_EQ(json.size(), kKeys);
    const Json::object_t::Container& members = json.get_ref<const Json::object_t&>();
    EXPECT_EQ(members.front(), (Json::object_t::value_type{"k19999", "again"}));
    EXPECT_EQ(members.back(), (Json::object_t::value_type{"k0", "last"}));
    EXPECT_EQ(members[kKeys - 1 - 1234], (Json::object_t::value_type{"k1234", 1234}));
}

TEST(OrderedJson, ManyKeysCostAHashAndAComparisonOrTwoEach) {
    using Testing::CountedJson;
    using Testing::CountedKey;
    // Remote values as a configuration gives them, each key once and then again, beside a list of small objects.
    constexpr int kKeys = 10'000;
    std::string text = R"({"remote":{)";
    for (int round = 0; round < 2; ++round) {
        for (int key = 0; key < kKeys; ++key) text += Format(R"("k{}":{},)", key, round * kKeys + key);
    }
    text.back() = '}';
    text += R"(,"list":[)";
    for (int item = 0; item < kKeys; ++item) text += Format(R"({"a":{},"b":"x"},)", item);
    text.back() = ']';
    text += '}';

    CountedKey::hashes = CountedKey::comparisons = 0;
    const CountedJson json = ParseOrderedJson<CountedJson, CountedKey::Hash>(text);
    // A search of an object's keys among those before them, beside the index or in its place, would compare each with
    // thousands; a read that passes the index by hashes none.
    constexpr std::size_t kKeysGiven = 2 + 2 * kKeys + 2 * kKeys;
    EXPECT_GE(CountedKey::hashes, 2 * kKeys);
    EXPECT_LE(CountedKey::hashes, 3 * kKeysGiven);
    EXPECT_LE(CountedKey::comparisons, 3 * kKeysGiven);

    ASSERT_EQ(json.size(), 2);
    const CountedJson::object_t::Container& members = json.get_ref<const CountedJson::object_t&>();
    const CountedJson& remote = members.front().second;
    ASSERT_EQ(remote.size(), kKeys);
    const CountedJson::object_t::Container& values = remote.get_ref<const CountedJson::object_t&>();
    for (const int key : {0, kKeys / 2, kKeys - 1}) {
        EXPECT_EQ(static_cast<const std::string&>(values[key].first), Format("k{}", key));
        EXPECT_EQ(values[key].second, kKeys + key);
    }
    const CountedJson& list = members.back().second;
    ASSERT_EQ(list.size(), kKeys);
    EXPECT_EQ(list.back(), CountedJson::parse(Format(R"({"a":{},"b":"x"})", kKeys - 1)));
}

TEST(OrderedJson, ATextThatIsNoJsonIsDiscarded) {
    for (const char* text : {"", "{", R"({"a": 1} trailing)", R"({"a" 1})", "[1,]"})
        EXPECT_TRUE(ParseOrderedJson(text).is_discarded()) << text;
}

}  // namespace
}  // namespace Engine
