#pragma once

#include "brenic/tools/support/faq_help_center.h"
#include "engine/core/format.h"

// The small components of the help center's pages. The templates of the rows start hidden.
namespace Kleb::Brenic::Tools {

/// A heading for a category's sections. The home page lists the sections without one.
class FaqHelpCenterCategoryTitle : public Component {
public:
    Ref<Label> categoryText;
};

/// Marks the page that stands in for content that could not be loaded.
class FaqHelpCenterErrorPanel : public Component {
public:
    Ref<Label> errorText;
};

class FaqHelpCenterSectionButton : public Component {
public:
    Ref<Label> sectionText;

    void Init(std::string name, std::int64_t sectionId, FaqHelpCenter* faqHelpCenter) {
        sectionText->text = std::move(name);
        _sectionId = sectionId;
        _faqHelpCenter = faqHelpCenter;
        Object()->name = Format("Section_{}", sectionId);
        Object()->SetActive(true);
    }
    void OpenSection() { _faqHelpCenter->LoadArticlesFromSection(_sectionId, sectionText->text); }

private:
    std::int64_t _sectionId = 0;
    Ref<FaqHelpCenter> _faqHelpCenter;
};

class FaqHelpCenterArticle : public Component {
public:
    Ref<Label> articleTitleText;

    void Init(Platform::HelpArticle article, FaqHelpCenter* faqHelpCenter) {
        _article = std::move(article);
        _faqHelpCenter = faqHelpCenter;
        articleTitleText->text = FaqHelpCenter::ClearHtmlText(_article.title);
        Object()->name = Format("Article_{}", _article.id);
        Object()->SetActive(true);
    }
    void OpenArticle() { _faqHelpCenter->LoadIndividualArticle(_article); }

private:
    Platform::HelpArticle _article;
    Ref<FaqHelpCenter> _faqHelpCenter;
};

}  // namespace Kleb::Brenic::Tools
