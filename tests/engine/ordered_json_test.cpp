#include "engine/core/ordered_json.h"

#include <gtest/gtest.h>

#include "engine/core/format.h"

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

TEST(OrderedJson, AManyKeyedObjectKeepsItsOrderAndEachLaterValue) {
    constexpr int kKeys = 20'000;
    std::string text = "{";
    for (int key = kKeys - 1; key >= 0; --key) text += Format(R"("k{}": {},)", key, key);
    text += R"("k0": "last", "k19999": "again"})";
    const Json json = ParseOrderedJson(text);
    ASSERT_EQ(json.size(), kKeys);
    const Json::object_t::Container& members = json.get_ref<const Json::object_t&>();
    EXPECT_EQ(members.front(), (Json::object_t::value_type{"k19999", "again"}));
    EXPECT_EQ(members.back(), (Json::object_t::value_type{"k0", "last"}));
    EXPECT_EQ(members[kKeys - 1 - 1234], (Json::object_t::value_type{"k1234", 1234}));
}

TEST(OrderedJson, ATextThatIsNoJsonIsDiscarded) {
    for (const char* text : {"", "{", R"({"a": 1} trailing)", R"({"a" 1})", "[1,]"})
        EXPECT_TRUE(ParseOrderedJson(text).is_discarded()) << text;
}

}  // namespace
}  // namespace Engine
