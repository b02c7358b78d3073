#include "engine/text/rich_text.h"

#include <gtest/gtest.h>

#include "engine/core/format.h"

namespace Engine {
namespace {

/// Each span as its text with the styles that it has: "*" bold, "/" italic, "_" underline.
std::string Describe(const RichText& text) {
    std::string described;
    for (const RichText::Span& span : text.spans) {
        described += Format("[{}{}{}{}]", span.bold ? "*" : "", span.italic ? "/" : "", span.underline ? "_" : "",
                            text.plain.substr(span.begin, span.end - span.begin));
    }
    return described;
}

TEST(RichText, AClosingTagThatMatchesNoneIsTextAndOneThatDoesClosesWhatItHolds) {
    const std::pair<const char*, const char*> cases[] = {
        {"a</b>c", "[a][</b>][c]"},
        {"<b>a</i>b</b>c", "[*a][*</i>][*b][c]"},
        {"<b><i>a</b>b</i>", "[*/a][b][</i>]"},
        {"<b>a<b>b</b>c</b>d", "[*a][*b][*c][d]"},
        {"<i>a</u></u>b</i></i>", "[/a][/</u>][/</u>][/b][</i>]"},
        {"</>a", "[</>][a]"},
        {"x\xE2"
         "y<b>\xFF</b>",
         "[x\uFFFDy][*\uFFFD]"},
    };
    for (const auto& [source, expected] : cases) EXPECT_EQ(Describe(RichText::Parse(source, true)), expected) << source;

    // Many opening tags, then as many closing tags of another name, then the matching ones.
    constexpr int kTags = 20'000;
    std::string source;
    for (int i = 0; i < kTags; ++i) source += "<b>";
    source += "x";
    for (int i = 0; i < kTags; ++i) source += "</i>";
    for (int i = 0; i < kTags; ++i) source += "</b>";
    source += "y";
    const RichText text = RichText::Parse(source, true);
    ASSERT_EQ(text.spans.size(), kTags + 2U);
    EXPECT_TRUE(text.spans.front().bold);
    EXPECT_TRUE(text.spans[kTags].bold);
    EXPECT_FALSE(text.spans.back().bold);
    EXPECT_EQ(text.plain.substr(text.spans.back().begin), "y");
    // Each matching closing tag looks at the innermost open one; the stray ones look at none.
    EXPECT_LE(text.tagsCompared, 2U * kTags);
}

TEST(RichText, ALiteralShowsAsItIsWhereverItStands) {
    const char* texts[] = {"Type <b>x</b> to see",
                           "<size=300>Huge",
                           "<link=\"5\">five</link>",
                           "<lt>",
                           "</lt>",
                           "<<b>>",
                           "a<",
                           "<br><sprite=1>",
                           "</b>",
                           "1 > 0 < 2"};
    for (const std::string text : texts) {
        // Alone, and inside a tag that it would close.
        const RichText alone = RichText::Parse(RichText::Literal(text), true);
        const RichText inside = RichText::Parse("<b>" + RichText::Literal(text) + "</b>c", true);
        EXPECT_EQ(alone.plain, text);
        EXPECT_EQ(inside.plain, text + "c");
        for (const RichText* read : {&alone, &inside}) {
            for (const RichText::Span& span : read->spans) {
                const bool isText = span.begin < text.size();
                EXPECT_EQ(span.bold, read == &inside && isText) << text;
                EXPECT_TRUE(!span.italic && !span.underline && !span.size && !span.link && span.sprite.empty()) << text;
            }
        }
    }
}

TEST(RichText, ALessThanSignWrittenAsATagGoesOnInTheTextAroundIt) {
    const std::pair<const char*, const char*> cases[] = {
        {"1 <lt> 2 <lt><lt> 3", "[1 < 2 << 3]"},
        {"<lt>a<b>b<lt>c</b><lt>d", "[<a][*b<c][<d]"},
        {"<b>x</b><lt>y", "[*x][<y]"},
        {"a<br><lt>b<br>", "[a][\n][<b][\n]"},
        {"a</i><lt>b", "[a][</i>][<b]"},
        {"a<lt></i>b", "[a<][</i>][b]"},
        {"a<lt>>b", "[a<][>][b]"},
        {"<sprite=1><lt><sprite=2>", "[\uFFFC][<][\uFFFC]"},
        {"a<lt=x>b", "[a<b]"},
        {"a<i></i><lt>b", "[a][<b]"},
    };
    for (const auto& [source, expected] : cases) EXPECT_EQ(Describe(RichText::Parse(source, true)), expected) << source;

    // A long text full of "<", shown as it is, in one style and in another after it.
    std::string text;
    while (text.size() < 100'000) text += "1 < 2 <<";
    const RichText read = RichText::Parse(RichText::Literal(text) + "<b>" + RichText::Literal(text) + "</b>", true);
    EXPECT_EQ(read.plain, text + text);
    ASSERT_EQ(read.spans.size(), 2U);
    EXPECT_EQ(read.spans[0].end, text.size());
    EXPECT_TRUE(read.spans[1].bold);
}

TEST(RichText, ATextIsMadeValidWhereverItsLettersAreNotPlainASCII) {
    // NUL, whether as it is or in two bytes, is left out; an overlong letter is the letter; any other byte that begins
    // no whole letter is U+FFFD, and the letter after it is kept.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {std::string_view("ab\0cd\0", 6), "abcd"},
        {"a\xC0\x80"
         "b",
         "ab"},
        {"a\xC1\x81"
         "b",
         "aAb"},
        {"\x80z\xFF", "\uFFFDz\uFFFD"},
        {"x\xE2\x82"
         "y\xE2\x82",
         "x\uFFFDy\uFFFD"},
        {"caf\u00E9 \u4E2D\U0001F600!", "caf\u00E9 \u4E2D\U0001F600!"},
        {"\xED\xA0\x80.", "\uFFFD."},
    };
    for (const auto& [source, expected] : cases) {
        EXPECT_EQ(RichText::Parse(source, false).plain, expected) << source;
        EXPECT_EQ(RichText::Parse(source, true).plain, expected) << source;
    }
    // Long runs of ASCII are read several bytes at a time: a byte to mend is found wherever it stands among them.
    const std::string run(24, 'a');
    const std::pair<std::string_view, std::string_view> mended[] = {{std::string_view("\0", 1), ""},
                                                                    {"\xFF", "\uFFFD"},
                                                                    {"\x80", "\uFFFD"},
                                                                    {"\xC3\xA9", "\u00E9"},
                                                                    {"\x7F", "\x7F"}};
    for (const auto& [byte, letter] : mended) {
        for (std::size_t at = 0; at <= run.size(); ++at) {
            const std::string source = run.substr(0, at) + std::string(byte) + run.substr(at);
            EXPECT_EQ(RichText::Parse(source, false).plain, run.substr(0, at) + std::string(letter) + run.substr(at))
                << at;
        }
    }
}

TEST(RichText, ALinksTargetIsHeldOnceByEverySpanInsideIt) {
    const std::string target(100'000, 't');
    std::string source = "<link=" + target + ">";
    constexpr int kSpans = 1'000;
    for (int i = 0; i < kSpans; ++i) source += i % 2 == 0 ? "<b>x" : "</b>y";
    source += "</link><link=\"other\">z<link=inner>w</link>v</link>";
    const RichText text = RichText::Parse(source, true);
    ASSERT_EQ(text.spans.size(), kSpans + 3U);
    const std::string* held = text.spans.front().link.get();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(*held, target);
    for (int i = 0; i < kSpans; ++i) EXPECT_EQ(text.spans[i].link.get(), held) << i;
    EXPECT_EQ(*text.spans[kSpans].link, "other");
    EXPECT_EQ(*text.spans[kSpans + 1].link, "inner");
    EXPECT_EQ(text.spans[kSpans + 2].link, text.spans[kSpans].link);
    // An empty target is still a link; after it, none.
    const RichText empty = RichText::Parse("a<link=>b</link>c", true);
    ASSERT_EQ(empty.spans.size(), 3U);
    ASSERT_NE(empty.spans[1].link, nullptr);
    EXPECT_EQ(*empty.spans[1].link, "");
    EXPECT_EQ(empty.spans[2].link, nullptr);
}

}  // namespace
}  // namespace Engine
