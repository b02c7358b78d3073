/*
 * Feeds whole JSON answers to ReadRemoteEntries and compares the pairs it yields, flattened to one
 * line, so that order, duplicates and refusals show in a single string.
 */
#include "phone/sdk/remote_entries.h"

#include <gtest/gtest.h>

namespace Phone {
namespace {

/// The entries as "KEY=TEXT" in their order, or "none".
std::string Entries(std::string_view answer) {
    const auto values = ReadRemoteEntries(answer);
    if (!values) return "none";
    std::string entries;
    for (const auto& [key, value] : *values) entries += key + "=" + value + " ";
    return entries;
}

TEST(RemoteEntries, KeepTheAnswersOrderAndTheLastValueOfAKeyGivenTwice) {
    // A repeated key keeps its first place but takes its last value, and a last value that is no
    // string drops the key. A repeated "entries" replaces the earlier one entirely. An empty
    // object gives no pairs, which differs from "none" for a malformed answer.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"entries": {"b": "1", "a": "2", "b": "3"}})", "b=3 a=2 "},
        {R"({"entries": {"a": "1", "n": 2, "o": {"x": "y"}, "l": ["z"], "c": "3"}})", "a=1 c=3 "},
        {R"({"entries": {"a": "1", "a": 2, "b": "2"}})", "b=2 "},
        {R"({"other": {"entries": {"x": "1"}}, "entries": {}})", ""},
        {R"({"entries": {"a": "1"}, "entries": {"b": "2"}})", "b=2 "},
        {R"({"entries": {"a": "1"}, "entries": 3})", "none"},
        {R"({"entries": ["a"]})", "none"},
        {R"([{"entries": {"a": "1"}}])", "none"},
        {R"({"entries": {"a": "1"}} trailing)", "none"},
        {R"({"entries": {"a": "1")", "none"},
    };
    for (const auto& [answer, expected] : cases) EXPECT_EQ(Entries(answer), expected) << answer;
}

}  // namespace
}  // namespace Phone
