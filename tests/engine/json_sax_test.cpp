/*
 * Holds the engine's own JSON parser to the behaviour of the nlohmann library, which serves as the
 * reference. The same text goes through both, with a reader that writes down its calls, and the
 * two records and the resulting documents must agree. Fixed texts cover the known edges, and
 * randomly damaged ones look for the rest. Two more tests cover the position of an error within a
 * string and the memory that a long string takes.
 */
#include "engine/core/json_sax.h"

#include <random>

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "engine/core/ordered_json.h"
#define VONDREL_COUNT_BYTES
#include "support/requested_bytes.h"

namespace Engine {
namespace {

using Json = nlohmann::json;

/// Writes down each call that a parser makes, so that two parsers' calls can be compared; stops the parse after the
/// call of that number, when one is given, and answers an error as told.
class Recorder : public nlohmann::json_sax<Json> {
public:
    // Calls are counted from 1, so a stop after 0 never comes and the parse runs to its end.
    explicit Recorder(std::size_t stopAfter = 0, bool goOnAfterErrors = false)
        : _stopAfter(stopAfter), _goOnAfterErrors(goOnAfterErrors) {}

    std::string calls;
    std::size_t errorPosition = 0;
    std::string errorText;

    // The marks in front of the values keep kinds apart that would print alike: an unsigned 1 is
    // "u1", a signed one "i1", a string "s1" and a key "k1".
    bool null() override { return Note("null"); }
    bool boolean(bool value) override { return Note(value ? "true" : "false"); }
    bool number_integer(number_integer_t value) override { return Note(fmt::format("i{}", value)); }
    bool number_unsigned(number_unsigned_t value) override { return Note(fmt::format("u{}", value)); }
    // The source text is recorded beside the value, so a parser that gets the number right but
    // passes on other text is caught too.
    bool number_float(number_float_t value, const string_t& text) override {
        return Note(fmt::format("f{}/{}", value, text));
    }
    bool string(string_t& value) override { return Note("s" + value); }
    bool binary(binary_t& /*value*/) override { return Note("binary"); }
    bool start_object(std::size_t size) override { return Note(fmt::format("{{{}", size)); }
    bool end_object() override { return Note("}"); }
    bool start_array(std::size_t size) override { return Note(fmt::format("[{}", size)); }
    bool end_array() override { return Note("]"); }
    bool key(string_t& key) override { return Note("k" + key); }
    bool parse_error(std::size_t position, const std::string& /*token*/,
                     const nlohmann::detail::exception& error) override {
        // Bypasses the count, so an error is never the call that the stop number refers to. Its
        // position and message are kept out of the compared calls.
        calls += "error ";
        errorPosition = position;
        errorText = error.what();
        return _goOnAfterErrors;
    }

private:
    bool Note(const std::string& call) {
        calls += call + " ";
        return ++_count != _stopAfter;
    }

    std::size_t _stopAfter;
    bool _goOnAfterErrors;
    std::size_t _count = 0;
};

/// What the library's parser and this one make of the text: their answers, their calls, and their documents. An
/// error ends either parse, whatever the reader answers to it; where the reader answers that the parse may go on, the
/// library's parser then looks for the text's end from wherever it stopped, and may report that as an error too.
void ExpectReadAlike(const std::string& text, std::size_t stopAfter = 0) {
    for (const bool goOnAfterErrors : {false, true}) {
        Recorder library(stopAfter, goOnAfterErrors);
        Recorder read(stopAfter, goOnAfterErrors);
        const bool libraryRead = Json::sax_parse(text, &library);
        EXPECT_EQ(SaxParse(text, read), libraryRead) << text;
        // Cuts the library's record just behind its first error, whose mark is 6 characters long.
        // Without an error the whole record is compared.
        const std::size_t error = library.calls.find("error ");
        EXPECT_EQ(read.calls, library.calls.substr(0, error == std::string::npos ? error : error + 6)) << text;
    }
    // Neither parse throws on a wrong text here: the library is told not to, and both then give a
    // discarded document. Dumping a discarded one would say nothing, so only good documents are
    // compared as text.
    const Json document = ParseJson(text);
    const Json libraryDocument = Json::parse(text, nullptr, false);
    ASSERT_EQ(document.is_discarded(), libraryDocument.is_discarded()) << text;
    if (!document.is_discarded()) EXPECT_EQ(document.dump(), libraryDocument.dump()) << text;
}

TEST(JsonSax, ReadsAndRefusesWhatTheLibrarysParserDoes) {
    // Strings come with good and broken escapes, lone and paired surrogates, and UTF-8 that is cut
    // short, overlong or out of range. Numbers sit at the edges of their types:
    // 18446744073709551615 is the largest unsigned value of 64 bits, and one more no longer fits.
    // Where a literal is split before an "A", the letter would otherwise be read as part of the
    // hexadecimal escape.
    const char* const texts[] = {
        R"({"b": 1, "a": {"z": [1, 2.5, "x", null, true, false], "y": {}}, "c": [], "b": "again"})",
        " \t\r\n[ ] ",
        "\xEF\xBB\xBF{}",
        "\xEF\xBB{}",
        R"("\"\\\/\b\f\n\r\t\u0000\u00e9\u20AC\ud83d\ude00")",
        R"("\ud83d")",
        R"("\ud83d\u0041")",
        R"("\ude00")",
        R"("\u12")",
        R"("\x")",
        "\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \x7F\"",
        "\"\xC3\"",
        "\"\xC0\xAF\"",
        "\"\xE0\x80\x80\"",
        "\"\xED\xA0\x80\"",
        "\"\xF4\x90\x80\x80\"",
        "\"\xF5\x80\x80\x80\"",
        "\"\xF0\x80\x80\x80\"",
        "\"\xF0\x8F\xBF\xBF\"",
        "\"\xE2\x82\xFF\"",
        "\"\xE2\x82"
        "A\"",
        "\"\xF0\x9F\xFF\x80\"",
        "\"\xF0\x9F\x98"
        "A\"",
        "\"\x80\"",
        "\"a\x01\"",
        "\"a\tb\"",
        "\"open",
        "\"open\\",
        "[0, -0, 12, -12, 1.5, -1.5e3, 1E+2, 2e-2, 1e-400, 9223372036854775807, -9223372036854775808]",
        "[18446744073709551615, 18446744073709551616, -9223372036854775809]",
        "1e400",
        "-1e400",
        "01",
        "-",
        "1.",
        ".5",
        "1e",
        "1e+",
        "+1",
        "[1,]",
        R"({"a": 1,})",
        R"({"a" 1})",
        R"({1: 2})",
        R"({1})",
        R"({"a" 2})",
        R"({"a": 1, 2})",
        R"({"a": 1e400, "b": 2})",
        R"(["\v"])",
        "\f[1]",
        "[1,\v2]",
        "{",
        "[[[[[[]]]]]]",
        "[[[[[[]]]]]",
        "tru",
        "nullx",
        "true false",
        "",
        "   ",
    };
    for (const char* text : texts) ExpectReadAlike(text);
    // A zero byte, within a string and outside.
    ExpectReadAlike(std::string("\"a\0b\"", 5));
    // The length is given because a string made from the bare literal would end at its zero byte.
    ExpectReadAlike(std::string("[1, \0]", 6));
}

/// A wrong string is reported at the byte that makes it wrong, not at its opening quote, however long it is.
TEST(JsonSax, AWrongStringIsReportedAtItsWrongByte) {
    struct Case {
        std::string text;
        std::size_t position;
        std::string_view what;
    };
    // Positions count bytes from 1. In the first case the bracket, the quote and 1000 letters come
    // before the wrong byte, which makes it 1003. A bad escape is reported at its backslash,
    // broken UTF-8 at the byte that does not continue the character, and a missing quote one past
    // the end: 6 for a text of 5 bytes.
    const Case cases[] = {
        {"[\"" + std::string(1000, 'a') + "\x01\"]", 1003, "control character"},
        {R"({"ab\x": 1})", 5, "escape"},
        {"[\"caf\xC3(\"]", 7, "UTF-8"},
        {"[\"\xE2\x82\xFF\"]", 5, "UTF-8"},
        {"\"open", 6, "closing quote"},
    };
    for (const Case& test : cases) {
        Recorder recorder;
        EXPECT_FALSE(SaxParse(test.text, recorder)) << test.text;
        EXPECT_EQ(recorder.errorPosition, test.position) << test.text;
        EXPECT_NE(recorder.errorText.find(test.what), std::string::npos) << recorder.errorText;
    }
}

TEST(JsonSax, ATextChangedAtRandomIsReadAsTheLibraryReadsIt) {
    const std::string seeds[] = {
        R"({"key": [1, -2.5e3, "t\u00e9xt\n", true, null, {"k": {}}], "k2": "\ud83d\ude00"})",
        "[\"caf\xC3\xA9\", 0, 18446744073709551615, -9223372036854775808, 1e-2]",
        "[\"\xE2\x82\xAC \xF0\x9F\x98\x80 \xE0\xA0\x80 \xF4\x8F\xBF\xBF\"]",
    };
    // Mostly characters that mean something to a parser, and bytes that begin, continue or break a
    // UTF-8 character, so that many changes land near a rule. The zero byte is added by itself
    // because the literal would end there.
    const std::string letters =
        std::string("{}[],:\"\\u0123456789abcdefABCDEF-+.eEtrunlv \t\n\r\f\v\x7F\x80\xBF\xC3\xED\xF0\xF4\xFF\x1F") +
        '\0';
    // The fixed seed repeats the same texts on every run of a build, so a failure can be had
    // again.
    std::mt19937 random(7);
    const auto below = [&](std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    };
    for (int round = 0; round < 20'000; ++round) {
        std::string text = seeds[below(std::size(seeds))];
        for (std::size_t change = 0, changes = 1 + below(3); change < changes; ++change) {
            // May be one past the last byte. An insertion there appends, while erasing and
            // replacing have nothing to act on and leave the text alone.
            const std::size_t at = below(text.size() + 1);
            const char letter = letters[below(letters.size())];
            switch (below(3)) {
                case 0:
                    text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), letter);
                    break;
                case 1:
                    if (at < text.size()) text.erase(at, 1);
                    break;
                default:
                    if (at < text.size()) text[at] = letter;
                    break;
            }
        }
        // Now and then the reader stops the parse itself.
        ExpectReadAlike(text, below(4) == 0 ? 1 + below(12) : 0);
        // The helper's failures do not end this loop by themselves, and further rounds would bury
        // the first text that differs.
        if (HasFailure()) return;
    }
}

TEST(JsonSax, ALongStringIsMadeOnceAtItsSize) {
    // The last character takes two bytes, so the value has 1,000,002. With the escape that follows
    // it in the text, the string cannot be taken over as one plain stretch.
    const std::string value = std::string(1'000'000, 'v') + "\u00e9";
    const std::string text = R"({"a": [")" + value + R"(\n"]})";
    const auto expectMadeOnce = [&](const char* reader, const auto& read) {
        [[maybe_unused]] const std::size_t before = requestedBytes;
        const auto document = read();
#ifndef VONDREL_BYTES_UNCOUNTED
        // A tenth above the value's size, here 1,100,002 bytes, leaves room for the small parts of
        // the document. A second copy, or a buffer that grew by doubling, would ask for far more.
        EXPECT_LT(requestedBytes - before, value.size() * 11 / 10)
            << reader << ": the string was copied as it was read";
#endif
        EXPECT_EQ(document.at("a").at(0).template get_ref<const std::string&>(), value + "\n") << reader;
    };
    expectMadeOnce("the document", [&] { return ParseJson(text); });
    expectMadeOnce("the ordered document", [&] { return ParseOrderedJson(text); });
}

}  // namespace
}  // namespace Engine
