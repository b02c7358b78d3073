#include "phone/help_center/html_reader.h"

#include "engine/core/strings.h"

namespace Phone {
namespace {

using Type = HtmlComponent::Type;

std::string Decode(std::string_view html) {
    // The ampersand comes last, so that "&amp;lt;" is decoded only once.
    constexpr std::pair<const char*, const char*> kEntities[] = {
        {"\n", " "}, {"&nbsp;", " "}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}};
    std::string text(html);
    for (const auto& [entity, character] : kEntities) text = ReplaceAll(text, entity, character);
    return text;
}

std::string Attribute(std::string_view tag, const std::string& name) {
    const std::size_t found = tag.find(name + "=\"");
    if (found == std::string_view::npos) return "";
    tag.remove_prefix(found + name.size() + 2);
    return Decode(tag.substr(0, tag.find('"')));
}

std::shared_ptr<const std::string> Address(std::string_view tag, const std::string& name) {
    return std::make_shared<const std::string>(Attribute(tag, name));
}

bool IsHeading(std::string_view name) {
    return name.size() == 2 && name[0] == 'h' && std::isdigit(static_cast<unsigned char>(name[1]));
}

class Reader {
public:
    std::vector<HtmlComponent> components;

    void OnText(std::string_view html) {
        const bool startsLine = components.empty() || components.back().type == Type::LineBreak;
        if (!html.empty() && !(startsLine && Trim(html).empty()))
            components.push_back({_open.type, Decode(html), _open.link});
    }

    void OnTag(std::string_view tag) {
        const bool closes = tag.starts_with('/');
        if (closes) tag.remove_prefix(1);
        const std::string name = ToLower(tag.substr(0, tag.find_first_of(" /\n")));

        if (name == "a") _open = closes ? HtmlComponent() : HtmlComponent{Type::Link, "", Address(tag, "href")};
        if (IsHeading(name)) _open = {closes ? Type::Text : Type::Header};
        if (name == "img") components.push_back({Type::Image, Attribute(tag, "alt"), Address(tag, "src")});
        if (name == "li" && !closes) OnText("• ");
        if (name == "br" || (closes && (name == "p" || name == "li" || name == "div" || IsHeading(name))))
            components.push_back({Type::LineBreak});
    }

private:
    /// What the next text belongs to.
    HtmlComponent _open;
};

/// A "<" opens a tag only before a letter, a slash or an exclamation mark, as in a browser; any other is text.
bool OpensTag(std::string_view html, std::size_t at) {
    if (at + 1 >= html.size()) return false;
    const char next = html[at + 1];
    return std::isalpha(static_cast<unsigned char>(next)) || next == '/' || next == '!';
}

}  // namespace

std::vector<HtmlComponent> ReadHtml(std::string_view html) {
    Reader reader;
    for (std::size_t from = 0;;) {
        const std::size_t start = html.find('<', from);
        if (start == std::string_view::npos) break;
        if (!OpensTag(html, start)) {
            from = start + 1;
            continue;
        }
        const std::size_t end = html.find('>', start);
        if (end == std::string_view::npos) break;
        from = 0;
        reader.OnText(html.substr(0, start));
        reader.OnTag(html.substr(start + 1, end - start - 1));
        html.remove_prefix(end + 1);
    }
    reader.OnText(html);
    return reader.components;
}

}  // namespace Phone
