#include <atomic>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <new>
#include <set>
#include <stack>

#include <glm/ext/quaternion_float.hpp>
#include <glm/ext/vector_float3.hpp>
#include <gtest/gtest.h>

#include "brenic/core/json/brenic_json.h"
#include "engine/core/random.h"
#define VONDREL_COUNT_BYTES
#include "support/requested_bytes.h"

namespace Kleb::Brenic::JsonTest {

enum class Mood { Calm, Angry = 7 };
ENGINE_ENUM_NAMES(Mood, Calm, Angry)

struct Shape {
    int size = 5;
    virtual ~Shape() = default;
    virtual void DescribeJson(JsonFields& fields) { fields("size", size); }
};

struct Circle : Shape {
    bool filled = false;
    void DescribeJson(JsonFields& fields) override {
        Shape::DescribeJson(fields);
        fields("filled", filled);
    }
};

struct Record {
    int count = 3;
    std::optional<std::string> note;
    int hidden = 1;
    float quoted = 0.5f;
    DateTime day{2030, 1, 31};
    Mood mood = Mood::Calm;
    char letter = 'x';
    std::vector<std::shared_ptr<Shape>> shapes;

    void DescribeJson(JsonFields& fields) {
        fields("count", count, JsonAlias{"n"});
        fields("note", note, JsonIgnoreIfDefaultValue{});
        fields("hidden", hidden, JsonIgnore{});
        fields("quoted", quoted, JsonQuotes{});
        fields("day", day, JsonDate{"yyyy/MM/dd"});
        fields("mood", mood);
        fields("letter", letter, JsonNonPublic{});
        fields("shapes", shapes);
    }
};

struct Price {
    int cents;
    int doubled;
    using Construction = JsonCustomConstruction<&Price::cents>;

    explicit Price(int amount) : cents(amount), doubled(2 * amount) {}
    void DescribeJson(JsonFields& fields) { fields("cents", cents); }
};

struct Clash {
    int x = 0;
    void DescribeJson(JsonFields& fields) {
        fields("x", x);
        fields("y", x, JsonAlias{"x"});
    }
};

/// Two fields that one member can fill.
struct Labelled {
    std::string name;
    std::string label;
    void DescribeJson(JsonFields& fields) {
        fields("name", name);
        fields("label", label, JsonAlias{"name"});
    }
};

/// A record that holds one number of each width.
struct Pair {
    double wide = 0;
    float narrow = 0;

    void DescribeJson(JsonFields& fields) {
        fields("wide", wide);
        fields("narrow", narrow);
    }
};

std::string Reread(std::string_view text) { return BrenicJson::Serialize(BrenicJson::Deserialize(text)); }

std::string Nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

/// The numbers at the ends of a type's range, and those without digits.
template <std::floating_point T>
std::vector<T> Extremes() {
    using Limits = std::numeric_limits<T>;
    return {T(1.5),        Limits::quiet_NaN(), Limits::infinity(), -Limits::infinity(),
            Limits::max(), Limits::lowest(),    Limits::min(),      Limits::denorm_min()};
}

/// The same, or as near as the writer's digits allow: 15 for a double, 7 for a float.
template <std::floating_point T>
void ExpectNear(T read, T written) {
    if (std::isnan(written)) {
        EXPECT_TRUE(std::isnan(read));
    } else if (std::isinf(written)) {
        EXPECT_EQ(read, written);
    } else {
        EXPECT_LE(std::abs(read - written), std::abs(written) * (sizeof(T) == 4 ? T(1e-6) : T(1e-14))) << written;
    }
}

template <class T>
T Read(std::string_view text) {
    return BrenicJson::Deserialize<T>(text).value();
}

TEST(Json, ReadsLeniently) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "null"},
        {"[1,,2,]", "[1,2]"},
        {"[1 2] rest", "[1,2]"},
        {R"({"a":1 "b":True,"a":Null})", R"({"a":null,"b":True})"},
        {R"({"a":yes})", R"({"a":null})"},
        {R"([{"a" 1}])", "[null,1,null]"},
        {"[yes]", "null"},
        {"[1:2]", "null"},
        {"[1 ", "null"},
        {"+5", "null"},
        {"[12abc,-,1E5,1.50,1E-05,1E+20]", "[0,0,100000,1.5,1E-05,1E+20]"},
        {"\u00A0\"a\\q\\u00e9\\ud83d\\ude00\\t", R"("a\u00e9\ud83d\ude00\t")"},
        {"Infinity", "Infinity"},
        {R"({"a":NaN,"b":Infinity,"c":-Infinity})", R"({"a":NaN,"b":Infinity,"c":-Infinity})"},
        {"[NaN Infinity,1e999,-1e999,1e-999,-0.0]", "[NaN,Infinity,0,0,0,0]"},
        {"[1.79769313486232E+308,-1.797693134862320E+308,17.9769313486232e307,1.79769313486233E+308]",
         "[1.79769313486232E+308,-1.79769313486232E+308,1.79769313486232E+308,0]"},
        {"[10e9223372036854775807,0.001e-9223372036854775807]", "[0,0]"},
        {"{NaN:1}", "null"},
        {R"({"a":1 Infinity:2})", "null"},
        {"[NaNa]", "null"},
        {"[infinity]", "null"},
        // Halves of pairs alone, escapes between them, and malformed bytes all come out as U+FFFD.
        {R"(["\ud83d x","\ude00\ud83d\ud83d\ude00","\ud83d\q\ude00","\ud83d\n\ude00"])",
         R"(["\ufffd x","\ufffd\ufffd\ud83d\ude00","\ud83d\ude00","\ufffd\n\ufffd"])"},
        {"[\"a\xFF\xE2"
         "b\", \"\xC3\xA9\"]",
         R"(["a\ufffd\ufffdb","\u00e9"])"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(Reread(text), expected) << text;
}

TEST(Json, RefusesCutOffTextAndDeepNesting) {
    for (const std::string& text :
         std::vector<std::string>{"[1", "[[1 ", "{", R"({"a":)", R"("\u12)", R"("\u12zz")", Nested(513)}) {
        EXPECT_THROW(BrenicJson::Deserialize(text), JsonError) << text;
    }
    EXPECT_EQ(Reread(Nested(512)), Nested(512));
}

TEST(Json, AccessorsConvertBetweenKinds) {
    EXPECT_FALSE(JsonObject("True").BoolValue());
    EXPECT_TRUE(JsonObject("on").BoolValue());
    EXPECT_TRUE(JsonObject(1.0).BoolValue());
    EXPECT_FALSE(JsonObject(2).BoolValue());
    EXPECT_EQ(JsonObject("(12.7)").IntValue(), -12);
    EXPECT_EQ(JsonObject(" 1,200.5- ").DoubleValue(), -1200.5);
    EXPECT_EQ(JsonObject(4294967297).IntValue(), 1);
    EXPECT_EQ(JsonObject(JsonArray{1, true}).StringValue(), "[1,True]");
    EXPECT_TRUE(JsonObject(JsonArray{1, 2}).DictValue().empty());
}

TEST(Json, TakingAMapOrTextLeavesEveryOtherCopyWhole) {
    const std::string large(1000, 'x');
    JsonObject read = BrenicJson::Deserialize(R"({"a":")" + large + R"(","b":[1]})");
    const JsonObject shared = read;
    // A copy shares the map, so the map is copied out for the taker.
    EXPECT_EQ(JsonObject(read).TakeDictValue().size(), 2u);
    EXPECT_EQ(shared.Member("a").StringValue(), large);

    JsonObject alone = BrenicJson::Deserialize(R"({"a":")" + large + "\"}");
    const char* before = alone.DictValue().Find("a")->SharedStringValue()->Get().data();
    JsonMap taken = std::move(alone).TakeDictValue();
    EXPECT_EQ(taken.Find("a")->SharedStringValue()->Get().data(), before) << "the last holder's map is moved";
    // A copy shares the text, so the text is copied out for the taker.
    const JsonObject text = *taken.Find("a");
    EXPECT_EQ(JsonObject(text).TakeStringValue(), large);
    EXPECT_EQ(text.SharedStringValue()->Get().data(), before);
    EXPECT_EQ(std::move(*taken.Find("a")).TakeStringValue(), large);
    EXPECT_EQ(text.StringValue(), large);
    EXPECT_TRUE(JsonObject(JsonArray{1}).TakeDictValue().empty());
    EXPECT_EQ(JsonObject(12).TakeStringValue(), "12");
}

TEST(Json, AStringAlikeUnderAKnownKeyOfTheOuterObjectIsTheKnownText) {
    const SharedText large(std::string(1000, 'x') + "\xC3\xA9");
    // Texts that read as other bytes than their own: malformed, overlong, a surrogate, past the last code point.
    const std::vector<std::string> unlike = {"\xFF",         "\xC1\x81",         "\xC0\x80", "\xE0\x80\xAF",
                                             "\xED\xA0\x80", "\xF4\x90\x80\x80", "a\xC3"};
    JsonMap known{{"a", JsonObject(large)},     {"b", JsonObject(large)}, {"n", 7}, {"q", "x\"y"}, {"e", "a\\b"},
                  {"four", "\xF0\x9F\x98\x80"}, {"fffd", "\xEF\xBF\xBD"}};
    struct Case {
        std::string text;
        std::string key;
        bool isShared;
    };
    std::vector<Case> cases = {
        {R"({"a":")" + large.Get() + "\"}", "a", true},
        {R"({ "z":1, "b" : ")" + large.Get() + R"(" ,"c":2})", "b", true},
        {"{\"four\":\"\xF0\x9F\x98\x80\"}", "four", true},
        {"{\"fffd\":\"\xEF\xBF\xBD\"}", "fffd", true},
        // Read as it is written, whatever is known.
        {R"({"c":")" + large.Get() + "\"}", "c", false},
        {R"({"a":")" + large.Get().substr(0, 999) + "y\xC3\xA9\"}", "a", false},
        {R"({"a":")" + large.Get() + "x\"}", "a", false},
        {R"({"a":")" + large.Get().substr(0, 998) + R"(\u0078)" + large.Get().substr(999) + "\"}", "a", false},
        {R"({"q":"x"y"})", "q", false},
        {R"({"n":"7"})", "n", false},
        {R"({"e":"a\b"})", "e", false},
    };
    for (std::size_t i = 0; i < unlike.size(); ++i) {
        const std::string key = "bad" + std::to_string(i);
        known[key] = unlike[i];
        cases.push_back({"{\"" + key + "\":\"" + unlike[i] + "\"}", key, false});
    }
    for (const auto& [text, key, isShared] : cases) {
        const JsonObject read = BrenicJson::Deserialize(text, known);
        const JsonObject expected = BrenicJson::Deserialize(text);
        EXPECT_EQ(BrenicJson::Serialize(read), BrenicJson::Serialize(expected)) << text.substr(0, 12);
        const JsonObject* value = read.DictValue().Find(key);
        // The bytes, which the writer would make alike by writing a malformed sequence as U+FFFD.
        EXPECT_EQ(value ? value->StringValue() : "", expected.Member(key).StringValue()) << text.substr(0, 12);
        const SharedText* string = value ? value->SharedStringValue() : nullptr;
        const SharedText* held = known.Find(key) ? known.Find(key)->SharedStringValue() : nullptr;
        EXPECT_EQ(string && held && string->Get().data() == held->Get().data(), isShared) << text.substr(0, 12);
    }
    // Only the outer object's members are looked up.
    const JsonObject nested = BrenicJson::Deserialize(R"({"o":{"a":")" + large.Get() + "\"}}", known);
    EXPECT_EQ(nested.Member("o").Member("a").StringValue(), large.Get());
    EXPECT_NE(nested.Member("o").Member("a").SharedStringValue()->Get().data(), large.Get().data());
    EXPECT_THROW(BrenicJson::Deserialize(R"({"a":")" + large.Get(), known), JsonError) << "cut off at the known text";
}

TEST(Json, ATextOfTheReadersOwnTreeMovesIntoTheValueAndOneThatAnotherCopySharesIsCopied) {
    using Table = std::map<std::string, std::string>;
    const std::string large(1000, 'x');
    const std::string text = R"({"a":")" + large + R"(","b":")" + large + R"("})";
    JsonObject tree = BrenicJson::Deserialize(text);
    const JsonObject shared = *tree.DictValue().Find("b");
    const char* held = tree.DictValue().Find("a")->SharedStringValue()->Get().data();
    const auto moved = JsonMapper::Read<Table>(tree, {.ownsTree = true});
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->at("a").data(), held) << "moved, not copied";
    EXPECT_EQ(moved->at("b"), large);
    EXPECT_EQ(shared.StringValue(), large);

    // A tree that the reader does not own is left whole.
    const JsonObject kept = BrenicJson::Deserialize(text);
    EXPECT_EQ(JsonMapper::Read<Table>(kept, {}), (Table{{"a", large}, {"b", large}}));
    EXPECT_EQ(kept.Member("a").StringValue(), large);

    // The typed read of a text owns its tree, so a text is made once, by the parser; a record's fields copy, since
    // two of them can read one member.
    const std::string many(1'000'000, 'm');
    const std::string list = R"(["a",")" + many + R"(",3])";
    [[maybe_unused]] const std::size_t before = requestedBytes;
    const auto read = Read<std::vector<std::string>>(list);
#ifndef VONDREL_BYTES_UNCOUNTED
    EXPECT_LT(requestedBytes - before, many.size() * 3 / 2) << "the text was copied out of the tree";
#endif
    EXPECT_EQ(read, (std::vector<std::string>{"a", many, "3"}));
    const auto labelled = Read<std::vector<Labelled>>(R"([{"name":")" + large + R"(","other":1}])");
    ASSERT_EQ(labelled.size(), 1u);
    EXPECT_EQ(labelled[0].name, large);
    EXPECT_EQ(labelled[0].label, large);
}

TEST(Json, WritesValues) {
    EXPECT_EQ(BrenicJson::Serialize(std::tuple(0.1f, 123456789.0f, 1e-5, 1e15, 'c')),
              R"([0.1,1.234568E+08,1E-05,1E+15,"c"])");
    EXPECT_EQ(BrenicJson::Serialize(Color{1, 0.5f, 0, 1}), "\"#FF8000FF\"");
    EXPECT_EQ(BrenicJson::Serialize(Rect{{1, 2}, {4, 8}}), "[1,2,3,6]");
    EXPECT_EQ(BrenicJson::Serialize(std::stack<int>({1, 2, 3})), "[3,2,1]");
    EXPECT_EQ(BrenicJson::Serialize(DateTime(1, DateTimeKind::Utc)), "\"4611686018427387905\"");
    EXPECT_THROW(BrenicJson::Serialize(std::map<int, int>{{1, 2}}), JsonError);
    EXPECT_THROW(BrenicJson::Serialize(Clash()), JsonError);
}

TEST(Json, ALongTextIsWrittenAsAShortOneWhereverItsCharactersFall) {
    const std::string tail = "\u00e9\U0001F600\xff\"b";
    const std::string written = BrenicJson::Serialize(tail);
    const std::string escaped = written.substr(1, written.size() - 2);
    for (std::size_t length = 65530; length <= 65537; ++length) {
        const std::string text = std::string(length, 'a') + tail + tail;
        EXPECT_EQ(BrenicJson::Serialize(JsonObject(text)), '"' + std::string(length, 'a') + escaped + escaped + '"')
            << length;
    }
}

TEST(Json, NumbersAtTheEndsOfTheirRangeReadBackAsWritten) {
    const std::vector<double> doubles = Extremes<double>();
    const std::vector<float> floats = Extremes<float>();
    OrderedMap<std::string, double> namedDoubles;
    OrderedMap<std::string, float> namedFloats;
    std::vector<Pair> pairs;
    for (std::size_t i = 0; i < doubles.size(); ++i) {
        namedDoubles[ToText(i)] = doubles[i];
        namedFloats[ToText(i)] = floats[i];
        pairs.push_back({doubles[i], floats[i]});
    }
    using All = std::tuple<std::vector<double>, std::vector<float>, OrderedMap<std::string, double>,
                           OrderedMap<std::string, float>, std::vector<Pair>>;
    const std::string written = BrenicJson::Serialize(All(doubles, floats, namedDoubles, namedFloats, pairs));
    const auto read = Read<All>(written);
    EXPECT_EQ(BrenicJson::Serialize(read), written);
    EXPECT_EQ(Reread(written), written);

    const auto& [readDoubles, readFloats, readNamedDoubles, readNamedFloats, readPairs] = read;
    for (const std::size_t size :
         {readDoubles.size(), readFloats.size(), readNamedDoubles.size(), readNamedFloats.size(), readPairs.size()}) {
        ASSERT_EQ(size, doubles.size());
    }
    for (std::size_t i = 0; i < doubles.size(); ++i) {
        ExpectNear(readDoubles[i], doubles[i]);
        ExpectNear(readFloats[i], floats[i]);
        ExpectNear(readNamedDoubles.at(ToText(i)), doubles[i]);
        ExpectNear(readNamedFloats.at(ToText(i)), floats[i]);
        ExpectNear(readPairs[i].wide, doubles[i]);
        ExpectNear(readPairs[i].narrow, floats[i]);
    }
    // The largest doubles survive exactly, not only to the writer's digits.
    EXPECT_EQ(readDoubles[4], std::numeric_limits<double>::max());
    EXPECT_EQ(readDoubles[5], std::numeric_limits<double>::lowest());
}

TEST(Json, RecordsHonourTheirMarkersAndTypeTags) {
    BrenicJson::RegisterType<Circle, Shape>();
    Record record;
    record.shapes = {std::make_shared<Shape>(), std::make_shared<Circle>(), nullptr};
    const std::string text = BrenicJson::Serialize(record);
    EXPECT_EQ(text, R"({"n":3,"quoted":"0.5","day":"2030/01/31","mood":0,"letter":"x","shapes":[{"size":5},)"
                    R"({"__type":{"n":"Kleb.Brenic.JsonTest.Circle"},"size":5,"filled":False},null]})");
    EXPECT_EQ(BrenicJson::Serialize(Read<Record>(text)), text);
    EXPECT_FALSE(Contains(BrenicJson::Serialize(record, InstanceFields | PublicFields), "letter"));

    // A tag cannot bring in a type from outside the requested family.
    const auto stranger = Read<std::shared_ptr<Shape>>(R"({"__type":{"n":"Kleb.Brenic.JsonTest.Record"},"size":2})");
    EXPECT_EQ(BrenicJson::Serialize(stranger), R"({"size":2})");
    EXPECT_FALSE(BrenicJson::Deserialize<Shape>(R"({"__type":{}})"));
}

TEST(Json, TypedReaderConvertsOrGivesNothing) {
    EXPECT_EQ(Read<Record>(R"({"n":1,"count":2})").count, 2);
    EXPECT_EQ(Read<Record>(R"({"count":"many"})").count, 0);
    EXPECT_EQ(Read<Record>(R"({"hidden":9})").hidden, 1);
    EXPECT_EQ(Read<Record>(R"({"mood":"ANGRY"})").mood, Mood::Angry);
    EXPECT_EQ(Read<Record>(R"({"day":"soon"})").day, DateTime());
    EXPECT_EQ(Read<std::vector<int>>(R"([2.5,3.5,"7","7.5",True,3000000000,[1]])"), (std::vector{2, 4, 7, 0, 1, 0, 0}));
    EXPECT_EQ(Read<std::set<std::string>>("[1,false]"), (std::set<std::string>{"1", "False"}));
    EXPECT_EQ(Read<std::stack<int>>("[3,2,1]").top(), 1);
    EXPECT_EQ(Read<glm::vec3>("[1,2]"), glm::vec3(1, 2, 0));
    EXPECT_NEAR(Read<glm::quat>("[90,90,0]").z, -0.5f, 1e-6f);
    EXPECT_EQ(Read<Color>("\"ff0000\""), Color::Hex(0xFF0000));
    EXPECT_EQ(Read<Color>("\"mauve\""), Color::Clear());
    EXPECT_EQ(Read<Version>("\"1.x\""), Version());
    EXPECT_EQ(Read<Price>(R"({"cents":4})").doubled, 8);
    EXPECT_THROW(BrenicJson::Deserialize<int>("null"), JsonError);
    EXPECT_EQ(BrenicJson::ConvertTo<std::vector<float>>(Vec2(1, 2)), (std::vector<float>{1, 2}));
}

TEST(Json, PartialFillKeepsWhatTheTextLeavesOut) {
    OrderedMap<std::string, std::vector<int>> lists = {{"a", {1, 2, 3}}};
    EXPECT_EQ(BrenicJson::Serialize(BrenicJson::PartialFill(lists, R"({"a":[9],"b":[4]})")),
              R"({"a":[9,2,3],"b":[4]})");
    Record record;
    BrenicJson::PartialFill(record, R"({"n":8,"hidden":2})");
    EXPECT_EQ(std::pair(record.count, record.hidden), std::pair(3, 2));
    EXPECT_THROW(BrenicJson::PartialFill(record, R"({"mood":"angry"})"), JsonError);
}

TEST(Json, ReformattingLeavesStringsAlone) {
    const struct {
        std::string compact;
        std::string pretty;
    } tests[] = {
        {R"({"a \\":[1,"b\", c"]})", "{\n\t\"a \\\\\": [\n\t\t1,\n\t\t\"b\\\", c\"\n\t]\n}"},
        {R"({"a":{"b":[]},"c":"d:e,f"})", "{\n\t\"a\": {\n\t\t\"b\": [\n\t\t\t\n\t\t]\n\t},\n\t\"c\": \"d:e,f\"\n}"},
        {"[[],{},[{}]]", "[\n\t[\n\t\t\n\t],\n\t{\n\t\t\n\t},\n\t[\n\t\t{\n\t\t\t\n\t\t}\n\t]\n]"},
        {R"(["\\\\",{"\"":[]}])", "[\n\t\"\\\\\\\\\",\n\t{\n\t\t\"\\\"\": [\n\t\t\t\n\t\t]\n\t}\n]"},
        // Not JSON, and still kept whole.
        {R"(\"[1])", "\\\"[\n\t1\n]"},
        {"\"open [1,", "\"open [1,"},
        {"]]", "\n]\n]"},
        {"", ""},
    };
    for (const auto& test : tests) {
        EXPECT_EQ(BrenicJson::Prettify(test.compact), test.pretty) << test.compact;
        EXPECT_EQ(BrenicJson::Uglify(test.pretty), test.compact) << test.compact;
    }
}

TEST(Json, ReformattingGrowsNoFasterThanTheText) {
    constexpr std::size_t kMostGrowth = 64;
    const std::string deep = std::string(8, '[') + R"({"a":[1,"[[["]})" + std::string(8, ']');
    EXPECT_TRUE(Contains(BrenicJson::Prettify(deep), "\n" + std::string(10, '\t') + "1,"));

    const std::string hostile(100'000, '[');
    const std::string deepest = std::string(510, '[') + R"({"a \"[":[1,"b"]})" + std::string(510, ']');
    const std::string wide = "[" + std::string(511, '[') + std::string(100'000, ',') + std::string(512, ']');
    for (const std::string& text : {hostile, deepest, wide}) {
        const std::string pretty = BrenicJson::Prettify(text);
        EXPECT_LE(pretty.size(), text.size() * kMostGrowth);
        EXPECT_EQ(BrenicJson::Uglify(pretty), text);
    }
    EXPECT_EQ(Reread(BrenicJson::Prettify(deepest)), deepest);
}

TEST(Json, ArbitraryBytesEndInAValueOrTheParseError) {
    const std::vector<std::string> pieces = {
        "{", "}",     "[",   "]",    ":",           ",",        "\"",     "\\",        "\\u",         " ",
        "-", "1e999", "7.5", "True", "\"shapes\":", "\"day\":", "\"n\":", "\"mood\":", "\"letter\":", "\"__type\":"};
    Random random(1);
    int values = 0;
    for (int round = 0; round < 30'000; ++round) {
        std::string text = round % 2 ? "{" : "";
        for (int i = random.Range(0, 16); i > 0; --i) {
            text += random.Range(0, 8) ? pieces[random.Next() % pieces.size()]
                                       : std::string(1, static_cast<char>(random.Next()));
        }
        try {
            const std::string written = Reread(text);
            EXPECT_EQ(Reread(written), written) << text;
            BrenicJson::Deserialize<Record>(text);
            BrenicJson::Deserialize<std::tuple<DateTime, Color, Version, glm::quat>>(text);
            ++values;
        } catch (const JsonError&) {
        }
    }
    EXPECT_GT(values, 10'000);
}

}  // namespace Kleb::Brenic::JsonTest
