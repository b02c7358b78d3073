#pragma once

#include "brenic/tools/support/faq_help_center.h"

namespace Kleb::Brenic::Tools {

/// One block of an article, on an object with a Label.
class FaqHelpCenterArticleText : public Component, public PointerHandler {
public:
    /// Takes text with anchors of the form <a href=REFERENCE>text</a>.
    void SetText(const std::string& content, Delegate<const std::string&> onLink);
    void OnPointerClick(const PointerEvent& event) override;

private:
    Delegate<const std::string&> _onLink;
};

/// Turns an article's HTML into blocks of text with links. A line break or an image ends a block; headings are dropped.
class FaqHelpCenterArticleRenderer : public Component {
public:
    Ref<SceneObject> articleRenderTargetGO;
    /// The name of a block's template.
    std::string textPrefabGO;

    void Init(FaqHelpCenter* faqHelpCenter) { _faqHelpCenter = faqHelpCenter; }
    void RenderArticle(const Platform::HelpArticle& article);
    /// "/articles/ID" leads to that article. Of all other addresses only http, https and mailto are opened.
    void OpenLink(const std::string& address);

private:
    void AddText(const std::string& text);
    void AddLink(const std::string& text, const std::shared_ptr<const std::string>& address);
    void CloseBlock();

    Ref<FaqHelpCenter> _faqHelpCenter;
    std::vector<Ref<SceneObject>> _articleComponents;
    /// An anchor refers to its address by the index in here.
    std::vector<std::shared_ptr<const std::string>> _links;
    std::string _articleContent;
    std::string _lastText;
};

}  // namespace Kleb::Brenic::Tools
