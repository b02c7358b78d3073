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

}  // namespace
}  // namespace Phone
