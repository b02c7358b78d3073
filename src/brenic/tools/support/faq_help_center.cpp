#include "brenic/tools/support/faq_help_center.h"

#include <algorithm>

#include "brenic/data/analytics/analytics.h"
#include "brenic/tools/core_names.h"
#include "brenic/tools/support/faq_controller.h"
#include "brenic/tools/support/faq_help_center_article_renderer.h"
#include "brenic/tools/support/faq_rows.h"
#include "brenic/tools/support/faq_ui_controller.h"
#include "engine/scene/scenes.h"
#include "engine/ui/scroll_view.h"

namespace Kleb::Brenic::Tools {

using GameData::Analytics;
using namespace Platform;

void FaqHelpCenter::InitWithErrorHandler(FaqController* controller, FaqUIController* uiController) {
    _faqController = controller;
    _faqUIController = uiController;
}

void FaqHelpCenter::Init(const HelpSettings& settings) {
    _zendeskSettings = settings;
    articleRenderPanel->RequireComponent<FaqHelpCenterArticleRenderer>()->Init(this);
    const FaqLocalizationHandler& texts = _faqController->Texts();
    headerTitle->text = texts.Text("usdk_help_center_label");
    errorText->text = texts.Text("usdk_generic_error_message_body_content");
    myHelpCenterFooterContactUsButtonText->text = texts.Text("usdk_get_in_touch_label_saddle_bar");
}

void FaqHelpCenter::Guard(const std::function<void()>& work) { _faqController->ErrorHandler().Guard(work); }

template <class T>
void FaqHelpCenter::Await(HelpCenterSdk::Request<T> request, const char* errorLine,
                          std::type_identity_t<Delegate<const T&>> onResult) {
    request.Then({this, [=, this, navigation = ++_latestNavigation](const HelpCenterSdk::Request<T>& done) {
                      if (navigation != _latestNavigation) return;
                      if (const auto& result = done.Get().result) return Guard([&] { onResult(*result); });
                      _faqController->ErrorHandler().HandleError();
                      if (errorLine) Log::Error(Tag::FAQ, errorLine);
                  }});
}

void FaqHelpCenter::OpenHelpCenter(bool /*onStart*/) {
    Guard([this] {
        // Also for a help center that is off, whose error panel offers the mail.
        contactUsButton->onClick.Clear();
        contactUsButton->onClick += {this, &FaqHelpCenter::OnContactUsButtonClicked};
        if (!_zendeskSettings || !_zendeskSettings->helpCenterEnabled) {
            _faqUIController->AddScreenBackState({myHelpCenterPanel, FaqScreen::MyHelpCenter});
            return _faqController->ErrorHandler().HandleError();
        }
        ShowPage(nullptr);
        ShowArticlesWindow();
    });
}

void FaqHelpCenter::ShowArticlesWindow() {
    _faqUIController->AddScreenBackState({myHelpCenterPanel, FaqScreen::MyHelpCenter});
    Await(HelpCenterSdk::Get().GetCategories(), "GetCategoriesCallback error.",
          [this](const std::vector<HelpCategory>& categories) {
              Await(HelpCenterSdk::Get().GetSections(), "GetSectionsCallback error.",
                    [this, categories](const std::vector<HelpSection>& sections) {
                        OpenMainHelpCenter();
                        ShowHome();
                        DrawHome(categories, sections);
                    });
          });
}

void FaqHelpCenter::ShowArticlesWindowCached() {
    if (helpCenterView->ChildCount() == 0) return OpenHelpCenter(false);
    _faqUIController->AddScreenBackState({myHelpCenterPanel, FaqScreen::MyHelpCenter});
    ShowHome();
}

void FaqHelpCenter::ShowHome() {
    ShowPage(helpCenterScrollView);
    footerPanel->SetActive(false);
    _contactUsTopic = "Help Center";
}

void FaqHelpCenter::DrawHome(const std::vector<HelpCategory>& categories, const std::vector<HelpSection>& sections) {
    helpCenterView->DestroyChildren();
    for (const HelpCategory& category : categories) {
        for (const HelpSection& section : sections) {
            if (section.category_id != category.id) continue;
            SceneObject* row = Templates::Instantiate(sectionButtonPrefab, helpCenterView);
            row->RequireComponent<FaqHelpCenterSectionButton>()->Init(ClearHtmlText(section.name), section.id, this);
        }
    }
    _faqController->Reveal();
}

void FaqHelpCenter::LoadArticlesFromSection(std::int64_t sectionId, Text sectionName) {
    Guard([&] {
        sectionTitle->text = _contactUsTopic = sectionName;
        _faqUIController->AddScreenBackState({articleListPanel, FaqScreen::ArticleListScreen, sectionId, sectionName});
        Await(HelpCenterSdk::Get().GetArticlesFromSection(sectionId), "GetArticlesFromSectionCallback error.",
              {this, &FaqHelpCenter::DrawArticleList});
        _faqUIController->ShowBackButton(backButtonContainer);
        Analytics::LogEvent("faq_action", {{"topic", sectionName}});
    });
}

void FaqHelpCenter::DrawArticleList(const HelpArticleList& list) {
    articleListView->DestroyChildren();
    ShowPage(articleListPanel);
    footerPanel->SetActive(true);
    for (HelpArticle article : list.articles) {
        const auto author = std::ranges::find(list.users, article.author_id, &HelpUser::id);
        if (author != list.users.end()) article.author = *author;
        SceneObject* row = Templates::Instantiate(articleListContentOverviewPrefab, articleListView);
        row->RequireComponent<FaqHelpCenterArticle>()->Init(std::move(article), this);
    }
}

void FaqHelpCenter::LoadIndividualArticle(const HelpArticle& article) {
    Guard([&] {
        ShowArticle(article);
        _contactUsTopic = articleTitle->text;
        Analytics::LogEvent("faq_action", {{"article", _contactUsTopic}});
    });
}

void FaqHelpCenter::LoadIndividualArticle(std::int64_t articleId) {
    Guard([&] {
        if (articleId == 0) {
            OpenMainHelpCenter();
            OpenHelpCenter(false);
            return _faqUIController->ShowBackButton(backButtonContainer);
        }
        Await(HelpCenterSdk::Get().GetArticle(articleId), nullptr, [this](const HelpArticle& article) {
            OpenMainHelpCenter();
            ShowArticle(article);
            footerPanel->SetActive(false);
        });
    });
}

void FaqHelpCenter::ShowArticle(const HelpArticle& article) {
    _faqUIController->AddScreenBackState({articleRenderPanel, FaqScreen::ArticleScreen, article});
    ShowPage(articleRenderPanel);
    articleTitle->text = ClearHtmlText(article.title);
    articleRenderPanel->RequireComponent<FaqHelpCenterArticleRenderer>()->RenderArticle(article);
}

void FaqHelpCenter::OpenErrorPanel() {
    OpenMainHelpCenter();
    ShowPage(errorPanel);
    footerPanel->SetActive(true);
    backButtonContainer->SetActive(false);
    _contactUsTopic = "No connection";
    _faqController->Reveal();
}

void FaqHelpCenter::ShowPage(const SceneObject* page) {
    ++_latestNavigation;
    for (const Ref<SceneObject>& candidate : {helpCenterScrollView, articleListPanel, articleRenderPanel, errorPanel}) {
        candidate->SetActive(candidate.Get() == page);
        if (auto* scroll = candidate->GetComponentInChildren<ScrollView>()) scroll->content->anchoredPosition.y = 0;
    }
    _faqUIController->ShowBackButton(backButtonContainer);
}

void FaqHelpCenter::OnContactUsButtonClicked() { _faqController->ContactUsAction(_contactUsTopic); }

}  // namespace Kleb::Brenic::Tools
