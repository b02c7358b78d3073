#include "brenic/tools/support/faq_help_center_article_renderer.h"

#include <regex>

#include "engine/core/format.h"
#include "engine/runtime/device.h"
#include "engine/scene/scenes.h"
#include "engine/text/rich_text.h"

namespace Kleb::Brenic::Tools {

void FaqHelpCenterArticleText::SetText(const std::string& content, Delegate<const std::string&> onLink) {
    static const std::regex kAnchorStart(R"(<a href=(\d{1,9})>)");
    const std::string opened = std::regex_replace(content, kAnchorStart, R"(<link="$1"><color=#6C4DF0><u>)");
    GetComponent<Label>()->text = ReplaceAll(opened, "</a>", "</u></color></link>");
    _onLink = std::move(onLink);
}

void FaqHelpCenterArticleText::OnPointerClick(const PointerEvent& event) {
    if (const auto reference = GetComponent<Label>()->LinkAt(event.position)) _onLink(*reference);
}

void FaqHelpCenterArticleRenderer::RenderArticle(const Platform::HelpArticle& article) {
    for (const Ref<SceneObject>& block : std::exchange(_articleComponents, {})) block->Destroy();
    _links.clear();
    _lastText.clear();

    using enum Platform::HtmlComponent::Type;
    for (const auto& [type, text, link] : Platform::HelpCenterSdk::Get().ParseHtml(article.body)) {
        if (type == Text) AddText(text);
        if (type == Link) AddLink(text, link);
        if (type == Image || type == LineBreak) CloseBlock();
    }
    CloseBlock();
}

// A reader may report the same words twice, once as text and once as a link. What the page wrote as text shows as it
// is, even where it looks like markup.
void FaqHelpCenterArticleRenderer::AddText(const std::string& text) {
    if (text == _lastText || _lastText.ends_with(text + "</a>")) return;
    _articleContent += RichText::Literal(_lastText = text);
}

void FaqHelpCenterArticleRenderer::AddLink(const std::string& text, const std::shared_ptr<const std::string>& address) {
    if (std::exchange(_lastText, text) == text) return;
    _articleContent += Format("<a href={}>{}</a>", _links.size(), RichText::Literal(text));
    _links.push_back(address);
}

void FaqHelpCenterArticleRenderer::CloseBlock() {
    if (_articleContent.empty()) return;
    const auto onLink = [this](const std::string& reference) {
        const auto index = static_cast<std::size_t>(ParseInt(reference).value_or(-1));
        if (index < _links.size()) OpenLink(std::string(*_links[index]));
    };
    SceneObject* block = _articleComponents.emplace_back(Templates::Instantiate(textPrefabGO, articleRenderTargetGO));
    block->RequireComponent<FaqHelpCenterArticleText>()->SetText(std::exchange(_articleContent, ""), {this, onLink});
    _lastText.clear();
}

void FaqHelpCenterArticleRenderer::OpenLink(const std::string& address) {
    constexpr std::string_view kArticlePrefix = "/articles/";
    if (address.starts_with(kArticlePrefix)) {
        return _faqHelpCenter->LoadIndividualArticle(ParseLong(address.substr(kArticlePrefix.size())).value_or(0));
    }
    const std::string lower = ToLower(address);
    if (lower.starts_with("http://") || lower.starts_with("https://") || lower.starts_with("mailto:"))
        Device::Get().openUrl(address);
}

}  // namespace Kleb::Brenic::Tools
