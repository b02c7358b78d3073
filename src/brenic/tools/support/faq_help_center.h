#pragma once

#include "brenic/brenic.h"
#include "engine/ui/label.h"
#include "engine/ui/selectable.h"
#include "platform/services/help_center_sdk.h"

namespace Kleb::Brenic::Tools {

class FaqController;
class FaqUIController;

/// Loads and lays out the help center's pages: the sections, a section's articles, an article, and the error panel.
/// Whatever fails in here takes the error path.
class FaqHelpCenter : public Component {
public:
    using Text = const std::string&;

    // Names of templates.
    std::string categoryTitlePrefab;
    std::string sectionButtonPrefab;
    std::string articleListContentOverviewPrefab;

    // The pages, and the parents of their rows.
    Ref<SceneObject> myHelpCenterPanel;
    Ref<SceneObject> helpCenterScrollView, helpCenterView;
    Ref<SceneObject> articleListPanel, articleListView;
    Ref<SceneObject> articleRenderPanel;
    Ref<SceneObject> errorPanel;

    Ref<SceneObject> headerContainer, headerPanel, backButtonContainer, footerPanel;
    Ref<Label> headerTitle, sectionTitle, articleTitle, errorText, myHelpCenterFooterContactUsButtonText;
    Ref<Button> contactUsButton;

    void InitWithErrorHandler(FaqController* controller, FaqUIController* uiController);
    void Init(const Platform::HelpSettings& settings);

    void OpenMainHelpCenter() { Object()->SetActive(true); }
    void OpenHelpCenter(bool onStart);
    /// Asks the service for the home page.
    void ShowArticlesWindow();
    /// The home page as it was last drawn.
    void ShowArticlesWindowCached();
    void LoadArticlesFromSection(std::int64_t sectionId, Text sectionName);
    void LoadIndividualArticle(const Platform::HelpArticle& article);
    /// For a link to another article; 0 is the home page.
    void LoadIndividualArticle(std::int64_t articleId);
    void OpenErrorPanel();

    /// The mail's topic names the page.
    void OnContactUsButtonClicked();
    void OverrideHelpCenterLocale(Text locale) { _zendeskSettings.value().helpCenterLocale = locale; }
    static std::string ClearHtmlText(Text text) { return Platform::HelpCenterSdk::Get().PlainText(text); }

private:
    /// Hands the answer to `onResult`, unless the player has moved on to another page meanwhile.
    template <class T>
    void Await(Platform::HelpCenterSdk::Request<T> request, const char* errorLine,
               std::type_identity_t<Delegate<const T&>> onResult);
    void Guard(const std::function<void()>& work);

    void DrawHome(const std::vector<Platform::HelpCategory>& categories,
                  const std::vector<Platform::HelpSection>& sections);
    void DrawArticleList(const Platform::HelpArticleList& list);
    void ShowHome();
    void ShowArticle(const Platform::HelpArticle& article);
    /// Hides the other pages; null hides all.
    void ShowPage(const SceneObject* page);

    Ref<FaqController> _faqController;
    Ref<FaqUIController> _faqUIController;
    std::optional<Platform::HelpSettings> _zendeskSettings;
    std::string _contactUsTopic;
    int _latestNavigation = 0;
};

}  // namespace Kleb::Brenic::Tools
