/*
 * Checks how ReadHtml splits an article into components: the texts, the breaks, and the addresses
 * of links and pictures. One test flattens the components into a string, while the other looks at
 * them directly, since sharing an address shows only in the pointers.
 */
#include "phone/help_center/html_reader.h"

#include <gtest/gtest.h>

namespace Phone {
namespace {

/// The texts of an article, with "|" for each break.
std::string Texts(std::string_view html) {
    std::string texts;
    for (const HtmlComponent& component : ReadHtml(html))
        texts += component.type == HtmlComponent::Type::LineBreak ? "|" : component.text;
    return texts;
}

TEST(HtmlReader, ALessThanSignThatOpensNoTagIsText) {
    const std::pair<const char*, const char*> cases[] = {
        {"<p>1 < 2 and 3 > 2</p>", "1 < 2 and 3 > 2|"},
        {"a <3 b<br>c", "a <3 b|c"},
        {"<<b>x</b>", "<x"},
        {"ends in <", "ends in <"},
        {"<p>a<!-- note -->b</p>", "ab|"},
        {"<li>one</li><li>two", "• one|• two"},
    };
    for (const auto& [html, expected] : cases) EXPECT_EQ(Texts(html), expected) << html;
}

TEST(HtmlReader, EveryTextOfOneLinkSharesItsOneAddress) {
    // With 100,000 letters and 1,000 texts, a copy for each text would take about 100 MB.
    const std::string address = "https://a.example/" + std::string(100'000, 'h');
    std::string html = "<p>before<a href=\"" + address + "\">";
    constexpr int kTexts = 1'000;
    // Each opening tag ends the text before it, so the link yields 1,000 separate texts.
    for (int i = 0; i < kTexts; ++i) html += "x<b>";
    html += "</a>after<a href=\"/articles/2\">next</a><img src=\"pic.png\" alt=\"A\"></p>";

    const std::vector<HtmlComponent> components = ReadHtml(html);
    // The five others are "before", "after", "next", the picture and the break of the closing
    // paragraph.
    ASSERT_EQ(components.size(), kTexts + 5U);
    EXPECT_EQ(components[0].link, nullptr);
    const std::string* held = components[1].link.get();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(*held, address);
    int links = 0;
    int copies = 0;
    for (int i = 1; i <= kTexts; ++i) {
        links += components[i].type == HtmlComponent::Type::Link;
        // Compares pointers, so an equal address held in a string of its own still counts as a
        // copy.
        copies += components[i].link.get() != held;
    }
    EXPECT_EQ(links, kTexts);
    EXPECT_EQ(copies, 0) << "texts of the link with an address of their own";
    EXPECT_EQ(components[kTexts + 1].link, nullptr);
    EXPECT_EQ(*components[kTexts + 2].link, "/articles/2");
    EXPECT_EQ(components[kTexts + 3].type, HtmlComponent::Type::Image);
    EXPECT_EQ(*components[kTexts + 3].link, "pic.png");
}

}  // namespace
}  // namespace Phone
