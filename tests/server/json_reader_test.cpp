#include "server/json_reader.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/format.h"
#include "support/counted_key.h"

namespace {

using Engine::Format;
using Server::Json;
using Server::ReadJson;
using Testing::CountedJson;
using Testing::CountedKey;

/// What the library's own parse gives: the text of the value, or its error.
std::string LibraryReading(const std::string& text) {
    try {
        return Json::parse(text).dump();
    } catch (const Json::exception& error) {
        return std::string("error: ") + error.what();
    }
}

std::string Reading(const std::string& text) {
    try {
        return ReadJson(text, true).value().dump();
    } catch (const Json::exception& error) {
        return std::string("error: ") + error.what();
    }
}

TEST(JsonReader, ReadsWhatTheLibrarysOwnParseReads) {
    const std::string cases[] = {
        // Keys in their order, and a key given again in its first place with its last value, at every depth.
        R"({"b":1,"a":2,"c":{"z":1,"y":2}})", R"({"a":1,"b":2,"a":3})",
        R"({"a":{"x":1,"x":[1,{"q":0,"p":1,"q":2}]},"b":0,"a":{"y":2}})",
        R"([{"k":1,"k":2},{"k":3},[],{},[[{"j":null,"i":true,"j":false}]]])", R"({"":1,"":2," ":3})",
        // Numbers as the library keeps them.
        R"([0,-0,1.0,1E2,1e-2,-1.5e+3,0.1,1.5e-320,1e308,12345678901234567890123])",
        R"([9223372036854775807,9223372036854775808,18446744073709551615,18446744073709551616])",
        R"([-9223372036854775808,-9223372036854775809])",
        // Escapes.
        R"(["\u00e9\ud83d\ude00","\u0000","\"\\\/\b\f\n\r\t","é😀",{"\u006b":"\u0076"}])",
        // Values alone, and space around them.
        "1", "\"text\"", "null", " \t\n{ \"a\" : [ 1 , 2 ] }\r\n",
        // What is no JSON.
        "", "{", "{\"a\":}", "[1,]", "1 2", "{\"a\":1}x", "1e400", "tru", "\"\\ud800\"", "/**/{}", "{\"a\":1,}",
        "\"\xff\"", "{\"a\" 1}", "[\"unended]", "{1:2}"};
    for (const std::string& text : cases) {
        EXPECT_EQ(Reading(text), LibraryReading(text)) << text;
        EXPECT_EQ(ReadJson(text).has_value(), !Json::parse(text, nullptr, false).is_discarded()) << text;
    }
}

TEST(JsonReader, AConditionalRemoteValueOfManyKeysCostsAHashAndAComparisonOrTwoForEachKey) {
    // Each key once, then each again, as the value's default.
    constexpr int kKeys = 100'000;
    std::string members;
    for (int round = 0; round < 2; ++round) {
        for (int key = 0; key < kKeys; ++key) members += Format("\"k{}\":{},", key, round * kKeys + key);
    }
    members.pop_back();
    const std::string text = R"({"conditionalValues":{},"defaultValue":{"value":{)" + members + "}}}";

    CountedKey::hashes = CountedKey::comparisons = 0;
    const std::optional<CountedJson> json = ReadJson<CountedJson, CountedKey::Hash>(text);
    // A scan of the object's keys, beside the index or in its place, would compare each with tens of thousands; a read
    // that passes the index by finds no key at all.
    constexpr std::size_t kKeysGiven = 2 * kKeys + 3;
    EXPECT_GE(CountedKey::hashes, kKeysGiven);
    EXPECT_LE(CountedKey::hashes, 3 * kKeysGiven);
    EXPECT_LE(CountedKey::comparisons, 3 * kKeysGiven);

    ASSERT_TRUE(json);
    const CountedJson& value = json->at(CountedKey("defaultValue")).at(CountedKey("value"));
    ASSERT_EQ(value.size(), kKeys);
    int key = 0;
    for (const auto& [name, number] : value.items()) {
        ASSERT_EQ(static_cast<const std::string&>(name), Format("k{}", key));
        ASSERT_EQ(number, kKeys + key) << name;
        ++key;
    }
}

}  // namespace
