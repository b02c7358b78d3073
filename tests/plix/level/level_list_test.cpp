/*
 * Covers the level list from its JSON text to the order in which levels are offered: the list
 * reader, the record reader and the stream they are compared with or counted through, the release
 * timeline and the explorer list. The readers are compared with plain lookups in the library's
 * document, then measured by values visited and bytes requested, so that a correct but wasteful
 * reader fails as well. The timeline tests fix which release is current and which comes next, and
 * the explorer tests pin exact orders and block sizes.
 */
#include <numeric>

#include <gmock/gmock.h>

#include "engine/core/format.h"
#include "engine/time/time.h"
#include "plix/level/list/explorer_list.h"
#include "plix/level/list/level_info.h"
#include "plix/level/list/level_timeline.h"
#include "plix/services/json_stream.h"
#include "plix/services/read_json.h"
#define VONDREL_COUNT_BYTES
#include "support/requested_bytes.h"
#include "support/running_engine.h"

namespace Plix {
namespace {

using testing::ElementsAre;

// The numbers from 0 to count - 1, so after a shuffle each value tells where it came from. A count
// of 0 gives an empty list.
std::vector<int> Positions(int count) {
    std::vector<int> positions(count);
    std::iota(positions.begin(), positions.end(), 0);
    return positions;
}

TEST(LevelListFile, ReadsLenientlyAndWritesOneExactForm) {
    // Unknown keys are passed over, order does not matter, and an empty object is a level made of
    // defaults.
    const auto list = LevelList::FromJson(
        R"({"note": 1, "levels": [{"complexity": 2, "levelID": "a", "extra": [], "hoCount": 7, "reverseImage": true}, {}]})");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->ToJson(),
              R"({"levels":[{"levelID":"a","hoCount":7,"complexity":2,"reverseImage":true,"indexes":[]},)"
              R"({"levelID":"","hoCount":0,"complexity":0,"reverseImage":false,"indexes":[]}]})");
    // The real is far beyond an int's range and is clamped, not refused.
    EXPECT_EQ(LevelList::FromJson(R"({"levels": [{"hoCount": 4e58}]})")->levels[0].hoCount, INT_MAX);
}

/// The list as looking its fields up in the library's document gives it, which the reader must match.
std::string ReadThroughDocument(std::string_view text) {
    using Json = nlohmann::ordered_json;
    LevelList list;
    try {
        Json document = Json::parse(text);
        ClampReals(document);
        const Json& entries = document.at("levels");
        // An empty list and a list of another type are treated like a broken text, as FromJson
        // refuses both.
        if (!entries.is_array() || entries.empty()) return "none";
        for (const Json& entry : entries) {
            // A missing field takes its default while one of another type throws, so a single bad
            // field turns the whole list into "none".
            list.levels.push_back({.levelID = entry.value("levelID", ""),
                                   .hoCount = entry.value("hoCount", 0),
                                   .complexity = static_cast<LevelComplexity>(entry.value("complexity", 0)),
                                   .reverseImage = entry.value("reverseImage", false),
                                   .indexes = entry.value("indexes", std::vector<int>())});
        }
    } catch (const Json::exception&) {
        return "none";
    }
    return list.ToJson();
}

TEST(LevelListFile, ReadsWhatTheFieldsLookedUpInADocumentWouldGive) {
    // The mixed indexes [1, 2.7, true, -4e20, 5000000000, -0.5] come out as 1, 2, 1, -2147483648,
    // 705032704 and 0: reals are clamped and cut, booleans count as numbers, and large whole
    // numbers wrap. The complexity 18446744073709551615 wraps to -1 in the same way.
    for (const char* text :
         {// A key given again takes the later value, whatever the earlier one was.
          R"({"levels":[{"levelID":"a","levelID":"b","hoCount":"x","hoCount":3}]})",
          R"({"levels":[{"hoCount":3,"hoCount":null}]})", R"({"levels":[{"indexes":[1],"indexes":"x"}]})",
          R"({"levels":[{"indexes":{"a":1},"indexes":[2]}]})", R"({"levels":3,"levels":[{"levelID":"later"}]})",
          R"({"levels":[{"hoCount":"x"}],"levels":[{"levelID":"later"}]})", R"({"levels":[{}],"levels":[]})",
          // Numbers of every kind, in the fields and among the indexes.
          R"({"levels":[{"indexes":[1,2.7,true,-4e20,5000000000,-0.5],"complexity":18446744073709551615}]})",
          R"({"levels":[{"complexity":true,"hoCount":1e3,"reverseImage":false}]})",
          // Indexes counted ahead of their reading, however they are spaced, and where they cannot be counted.
          R"({"levels":[{"levelID":"[1,2]","indexes":[ 1 ,\n2,3 ]},{"indexes":[ ]},{"indexes":[1,2,[3]]}]})",
          R"({"levels":[{"indexes":[4,5],"indexes":[6,7,8]}]})",
          // Values of another type.
          R"({"levels":[{"indexes":[1,"2"]}]})", R"({"levels":[{"indexes":[[1]]}]})",
          R"({"levels":[{"indexes":[null]}]})", R"({"levels":[{"reverseImage":1}]})",
          R"({"levels":[{"levelID":["a"]}]})", R"({"levels":[{"hoCount":{}}]})", R"({"levels":[{}, 3]})",
          R"({"levels":[[], {}]})", R"({"levels":{}})",
          // What else the text holds is skipped, however it nests.
          R"({"x":{"levels":[3]},"levels":[{"y":{"levels":[]},"z":[[{"hoCount":"q"}]],"levelID":"a\u00e9"}],"w":1})",
          R"({"a":{"levels":[{}]}})", R"([{"levels":[{}]}])", R"("levels")", R"({"levels":[{}]}  )",
          R"({"levels":[{}]} x)", R"({"levels":[{"hoCount":1e400}]})", R"({"levels":[{"hoCount":1})"}) {
        const auto list = LevelList::FromJson(text);
        // Both sides are compared in the written form, with "none" standing for a refusal.
        EXPECT_EQ(list ? list->ToJson() : "none", ReadThroughDocument(text)) << text;
    }
}

TEST(RecordReader, ClampsRealsPastAnIntAndVisitsEachValueOnce) {
    const auto record = ReadJson(R"({"a": [-1e300, 2.5, 4e9, {"b": [7, 3e10]}], "c": "x"})");
    // Clamped values stay reals, hence the .0, and numbers within range are left as they were, at
    // whatever depth they lie.
    EXPECT_EQ(record.dump(), R"({"a":[-2147483648.0,2.5,2147483647.0,{"b":[7,2147483647.0]}],"c":"x"})");
    EXPECT_THROW(ReadJson("{"), nlohmann::json::parse_error);

    // A list of many records: the root, the list, and each record with its two fields.
    constexpr int kRecords = 100'000;
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < kRecords; ++i) list.push_back({{"levelID", "x"}, {"hoCount", 1.0e12}});
    nlohmann::json document = {{"levels", list}};
    // The result is the number of values visited, here 300,002. A walk that came back to values it
    // had already seen would return more.
    EXPECT_EQ(ClampReals(document), 2 + 3U * kRecords);
    EXPECT_EQ(document["levels"][kRecords - 1]["hoCount"], INT_MAX);
}

/// A record as the game's reader or the library's parser reads it, its real numbers clamped; "refused" where it throws.
template <class Json>
std::string Record(std::string_view text, bool byTheLibrary) {
    try {
        // The dump stays inside the try, so a text that can be read but not written again also
        // counts as refused.
        if (!byTheLibrary) return ReadJson<Json>(text).dump();
        Json document = Json::parse(text);
        ClampReals(document);
        return document.dump();
    } catch (const Json::exception&) {
        return "refused";
    }
}

TEST(RecordReader, ReadsAndRefusesWhatTheLibrarysParserDoesInEitherKindOfObject) {
    // The last two texts hold a zero byte, so their lengths are given: a string made from the bare
    // literal would end at that byte. The first of them is cut off right after it, the second has
    // an x following it.
    const std::string texts[] = {
        R"({"dayOfYear": 5, "rewardTargets": [1, 2.5, 4e9, -1e300], "b": 1, "a": {"c": [true, null]}, "b": "again"})",
        R"({"template": "R\u00e9\ud83d\ude00\n", "dayFrequency": [1, 18446744073709551615, -9223372036854775808]})",
        "\xEF\xBB\xBF{}",
        " [] ",
        "7",
        "",
        "{",
        R"({"a": 1} x)",
        "[1,]",
        R"({"a" 1})",
        R"({"a": 1e400})",
        "\"\xC3\"",
        "\"a\x01\"",
        std::string("{\"a\":\"\0\"}", 7),
        std::string("[1]\0x", 5),
    };
    for (const std::string& text : texts) {
        // This kind sorts its keys and the ordered kind keeps them as written. In the first text
        // the repeated b therefore comes after a here, but stays in its earlier place, before a,
        // in the ordered kind.
        EXPECT_EQ(Record<nlohmann::json>(text, false), Record<nlohmann::json>(text, true)) << text;
        EXPECT_EQ(Record<nlohmann::ordered_json>(text, false), Record<nlohmann::ordered_json>(text, true)) << text;
    }
}

/// The bytes asked for while the record reader reads the text into that kind of JSON, whose string member `name` it
/// must find to be `value`.
template <class Json>
std::size_t BytesOfReading(std::string_view text, const std::string& value) {
    const std::size_t before = requestedBytes;
    const Json record = ReadJson<Json>(text);
    // Taken before the check below, so that whatever the check requests is not counted.
    const std::size_t asked = requestedBytes - before;
    // Compares through a reference. It throws if the member is not a string.
    EXPECT_EQ(record.at("name").template get_ref<const std::string&>(), value);
    return asked;
}

TEST(RecordReader, ALongStringIsMadeOnceAtItsSize) {
    const std::string name = std::string(1'000'000, 't') + "\u00e9";
    // The raw literal puts a backslash and an n into the text. This escape at the very end makes
    // the reader decode the string and not just take over the bytes.
    const std::string text = R"({"count":3,"name":")" + name + R"(\n"})";
    // Where bytes are not counted the results go unused, but the calls still check the value that
    // was read.
    [[maybe_unused]] const std::size_t asked = BytesOfReading<nlohmann::json>(text, name + "\n");
    [[maybe_unused]] const std::size_t askedInOrder = BytesOfReading<nlohmann::ordered_json>(text, name + "\n");
#ifndef VONDREL_BYTES_UNCOUNTED
    // The limit is a tenth above the string's size: one string of a million bytes fits, while a
    // second copy or growth by doubling does not.
    EXPECT_LT(asked, name.size() * 11 / 10) << "the string was copied as it was read";
    EXPECT_LT(askedInOrder, name.size() * 11 / 10) << "the string was copied as it was read";
#endif
}

/// Counts what the stream gives it, and skips each array but the outermost.
struct CountingReader {
    int keys = 0;
    int scalars = 0;
    int opens = 0;
    int closes = 0;

    // Counting and answering true are one expression, here and for scalars.
    bool OnKey(std::string& /*key*/) { return ++keys > 0; }
    bool OnScalar(const JsonScalar& /*value*/) { return ++scalars > 0; }
    JsonOpen OnOpen(bool isObject, std::string_view /*rest*/) {
        // Worked out before the next line records this array, otherwise the outermost one would
        // count as already seen and be skipped too.
        const bool isOutermostArray = !isObject && !_hasArray;
        _hasArray = _hasArray || !isObject;
        ++opens;
        return isObject || isOutermostArray ? JsonOpen::Read : JsonOpen::Skip;
    }
    void OnClose() { ++closes; }

private:
    // Set by the first array that opens and never cleared, so a reader serves for one text only.
    bool _hasArray = false;
};

TEST(JsonStream, GivesEachValueThatIsReadOnceAndNoneWithinWhatIsSkipped) {
    constexpr int kRecords = 100'000;
    std::string text = R"({"levels":[)";
    for (int i = 0; i < kRecords; ++i) {
        // The skipped indexes hold another array and an object with a key, which would raise the
        // counts below if the stream went into them.
        text += (i ? "," : "") + Format(R"({"levelID":"x","hoCount":{},"indexes":[1,[2,{"a":3}]]})", i);
    }
    CountingReader reader;
    ASSERT_TRUE(JsonStream<CountingReader>::Read(text + "]}", reader));
    // One key for levels and three in each record. The name of the skipped indexes is still given,
    // the a inside them is not.
    EXPECT_EQ(reader.keys, 1 + 3 * kRecords);
    // The id and the count of each record. The 1, 2 and 3 within the indexes are passed over.
    EXPECT_EQ(reader.scalars, 2 * kRecords);
    // The root, the list, and each record and its skipped indexes, of which only the records and the two close.
    EXPECT_EQ(reader.opens, 2 + 2 * kRecords);
    EXPECT_EQ(reader.closes, 2 + kRecords);
}

TEST(JsonStream, ALongStringIsMadeOnceAtItsSize) {
    const std::string name = std::string(1'000'000, 'n') + "\u00e9";
    // As with the records above, the closing escape forces decoding of a string a million bytes
    // long.
    const std::string text = R"({"levels":[{"levelID":")" + name + R"(\n","hoCount":3}]})";
    [[maybe_unused]] const std::size_t before = requestedBytes;
    const auto list = LevelList::FromJson(text);
#ifndef VONDREL_BYTES_UNCOUNTED
    EXPECT_LT(requestedBytes - before, name.size() * 11 / 10) << "the string was copied as it was read";
#endif
    ASSERT_TRUE(list);
    EXPECT_EQ(list->levels.at(0).levelID, name + "\n");
}

TEST(LevelListFile, RefusesWhatIsNoListOfLevels) {
    // The whole list is refused for one bad level, for a text that breaks off, and for a list
    // without levels. The caller gets nothing rather than part of a list.
    for (const char* text : {"", "<html>", "[]", "{}", R"({"levels":[]})", R"({"levels":{"a":{}}})",
                             R"({"levels":[3]})", R"({"levels":[{"levelID":3}]})", R"({"levels":[{"levelID":"a")"}) {
        EXPECT_FALSE(LevelList::FromJson(text)) << text;
    }
}

using Timeline = Testing::RunningEngine;

TEST_F(Timeline, ReadsZuluAsLocalTimeAndConvertsOffsets) {
    Clock::SetTimeZone("Europe/Berlin");
    const auto read = [](const char* text) { return LevelTimelineInfo{text}.GetActivationDateTime(); };
    // The Z is ignored: nine o'clock stays nine o'clock in the local zone. An explicit offset is
    // converted: 09:00 at +03:00 is 06:00 universal and 07:00 in Berlin's winter.
    EXPECT_EQ(read("2030-01-05T09:00:00Z"), DateTime(2030, 1, 5, 9));
    EXPECT_EQ(read("2030-01-05T09:00:00"), DateTime(2030, 1, 5, 9));
    EXPECT_EQ(read("2030-01-05T09:00:00+03:00"), DateTime(2030, 1, 5, 7));
    EXPECT_EQ(read("soon"), DateTime());
}

TEST_F(Timeline, ChoosesTheLatestReleaseThatHasComeAndTheEarliestAhead) {
    // Deliberately out of order and with one date given twice, so the choice cannot rest on a
    // sorted list.
    RegularLevelTimeline timeline{{{"2030-03-01T00:00:00", 30},
                                   {"2030-01-01T00:00:00", 10},
                                   {"2030-02-01T00:00:00", 20},
                                   {"2030-01-01T00:00:00", 11}}};
    // A release due at this very moment has come, and of two with the same date the earlier entry
    // wins, 10 and not 11.
    EXPECT_EQ(timeline.GetCurrentTimelineInfo({2030, 1, 1}).levelCount, 10);
    // Only dates strictly later count as ahead, so the releases of this moment are not named
    // again.
    EXPECT_EQ(timeline.GetNextFutureDate({2030, 1, 1}), DateTime(2030, 2, 1));
    // Before all releases there is still an answer, the entry of 30, which stands first and is
    // also the latest.
    EXPECT_EQ(timeline.GetCurrentTimelineInfo({2029, 1, 1}).levelCount, 30);
    EXPECT_EQ(timeline.GetNextFutureDate({2031, 1, 1}), DateTime());

    timeline.regularLevelTimeline.push_back({"not a date", 5});
    // An unreadable date reads as the default DateTime, which is long past. That makes this entry
    // the only release to have come by 2029.
    EXPECT_EQ(timeline.GetCurrentTimelineInfo({2029, 1, 1}).levelCount, 5);
    EXPECT_EQ(RegularLevelTimeline().GetCurrentTimelineInfo({2030, 1, 1}).levelCount, 0);
}

// Players' places in the explorer list depend on these orders.
TEST(ExplorerList, ShufflesTheSameWayForEver) {
    // The second argument picks the order, and the same count and number must give the same result
    // on every platform. Another generator or another way of drawing from it would fail here.
    EXPECT_THAT(Shuffle(Positions(4), 0), ElementsAre(0, 1, 3, 2));
    EXPECT_THAT(Shuffle(Positions(10), 1), ElementsAre(6, 8, 4, 1, 9, 7, 5, 3, 0, 2));
    EXPECT_EQ(JoinAsText(Shuffle(Positions(25), 0), " "),
              "23 9 2 3 13 1 14 21 24 0 10 5 8 6 15 20 16 7 22 11 4 12 17 19 18");
    EXPECT_EQ(JoinAsText(Shuffle(Positions(25), 1), " "),
              "17 19 20 14 5 9 15 12 23 18 7 11 4 3 0 22 1 21 24 8 13 16 10 2 6");
}

TEST(ExplorerList, CutsQuartersAndJoinsTheRemainderToTheLast) {
    // A block is a quarter of the count, rounded down, and as many whole blocks are cut as fit.
    // For 14 that is 3, giving four blocks with 2 left over, so the last has 5. For 11 it is 2,
    // giving five blocks, the last with 3. For 3 the quarter is 0, and all stay in one block.
    const std::pair<int, const char*> cases[] = {{0, ""},           {3, "3"},        {5, "1 1 1 1 1"}, {9, "2 2 2 3"},
                                                 {11, "2 2 2 2 3"}, {14, "3 3 3 5"}, {15, "3 3 3 3 3"}};
    for (const auto& [count, expected] : cases) {
        std::vector<std::size_t> sizes;
        for (const auto& block : PartitionList(Positions(count), 25)) sizes.push_back(block.size());
        EXPECT_EQ(JoinAsText(sizes, " "), expected) << count;
    }
}

TEST(ExplorerList, PlaysEveryLevelMirroredAndThenPlainWithTheFirstLevelsDifficulty) {
    LevelList regular;
    // Each level gets a different count, 10 to 17, so the text below shows which level a count was
    // taken from.
    for (const int i : Positions(8)) regular.levels.push_back({ToText(i), 10 + i});

    std::string described;
    for (const LevelInfo& level : CreateExplorerLevelList(regular).levels) {
        described += Format("{}{}:{} ", level.levelID, level.reverseImage ? "m" : "", level.hoCount);
    }
    // Eight levels make blocks of two. The mirrored round keeps each block's order and the plain
    // one swaps it. The counts 10 and 11 of the first two levels repeat in every block and go by
    // place, not by level: level 1 has 11 when mirrored and 10 when plain.
    EXPECT_EQ(described, "0m:10 1m:11 2m:10 3m:11 4m:10 5m:11 6m:10 7m:11 1:10 0:11 3:10 2:11 5:10 4:11 7:10 6:11 ");
}

}  // namespace
}  // namespace Plix
