#include "brenic/tools/device/brx_safe_area_adjuster.h"
#include "brenic/tools/support/faq_controller.h"
#include "brenic/tools/support/faq_help_center_article_renderer.h"
#include "brenic/tools/support/faq_rows.h"
#include "brenic/tools/support/faq_ui_controller.h"
#include "brenic/tools/templates/tool_look.h"
#include "brenic/tools/templates/tool_templates.h"
#include "engine/assets/resources.h"
#include "engine/scene/scenes.h"

namespace Kleb::Brenic::Tools {
namespace {

using namespace Look;

constexpr const char* kCategoryTitle = "FaqCategoryTitle";
constexpr const char* kSectionRow = "FaqSectionButton";
constexpr const char* kArticleRow = "FaqArticleRow";
constexpr const char* kTextBlock = "FaqArticleText";

constexpr float kHeaderHeight = 190;
constexpr float kFooterHeight = 230;
constexpr float kTitleHeight = 170;
constexpr float kMargin = 56;
constexpr float kRowSpacing = 26;
// The header's colour goes on behind the notch.
constexpr float kHeaderOverhang = 400;

Label* BuildRow(Node row, const char* icon, Action onClick) {
    row.Size(0, 176).Rounded(kCardRadius, Color::White()).OnClick(std::move(onClick)).Inactive();
    row.Child("Icon").At(Anchor::kLeft, 88).Size(72, 72).Picture(icon, kAccent);
    row.Child("Arrow").At(Anchor::kRight, -64).Size(48, 48).Picture("icon_chevron_right", kQuietInk);
    return row.Child("Text").Stretch({156, 12, 112, 12}).Text("", Heading(48, TextAlign::Left), kInk).Get<Label>();
}

void BuildCategoryTitle(SceneObject* root) {
    const Node title = Node(root).Size(0, 96).Text("", Heading(44, TextAlign::Left), kQuietInk).Inactive();
    title.Add<FaqHelpCenterCategoryTitle>()->categoryText = title.Get<Label>();
}

void BuildSectionRow(SceneObject* row) {
    auto* button = row->AddComponent<FaqHelpCenterSectionButton>();
    button->sectionText = BuildRow(row, "icon_list", {button, &FaqHelpCenterSectionButton::OpenSection});
}

void BuildArticleRow(SceneObject* row) {
    auto* article = row->AddComponent<FaqHelpCenterArticle>();
    article->articleTitleText = BuildRow(row, "icon_document", {article, &FaqHelpCenterArticle::OpenArticle});
}

void BuildTextBlock(SceneObject* block) {
    Node(block).Text("", Body(TextAlign::Left), kInk).FitHeight().Blocks().Add<FaqHelpCenterArticleText>();
}

Node HeaderButton(Node header, const char* name, Vec2 side, const char* icon, Action onClick) {
    const Node button =
        header.Child(name).Pivot(side).At(side).Size(kHeaderHeight, kHeaderHeight).OnClick(std::move(onClick));
    button.Child("Icon").Size(72, 72).Picture(icon);
    return button;
}

void BuildHeader(Node content, FaqHelpCenter& browser, FaqUIController* navigation) {
    const Node header = content.Child("Header").AlongTop(kHeaderHeight);
    browser.headerContainer = header.Object();
    browser.headerPanel =
        header.Child("Band").Stretch({-kHeaderOverhang, -kHeaderOverhang, -kHeaderOverhang, 0}).Fill(kAccent).Object();
    browser.headerTitle = header.Child("Title")
                              .Stretch({kHeaderHeight, 0, kHeaderHeight, 0})
                              .Text("", Heading(64), Color::White())
                              .Get<Label>();
    browser.backButtonContainer =
        HeaderButton(header, "FaqBack", Anchor::kLeft, "icon_back", {navigation, &FaqUIController::BackButton})
            .Object();
    HeaderButton(header, "FaqClose", Anchor::kRight, "icon_close", {navigation, &FaqUIController::CloseButton});
}

Node Page(Node content, const char* name, float bottom = kFooterHeight) {
    return content.Child(name).Stretch({0, kHeaderHeight, 0, bottom}).Inactive();
}

/// Gives the column below the title.
Node TitledColumn(Node page, Ref<Label>& title, float spacing) {
    title = page.Child("Title")
                .AlongTop(kTitleHeight, 24, kMargin)
                .Text("", Heading(62, TextAlign::Left), kInk)
                .Get<Label>();
    return page.Child("Scroll")
        .Stretch({0, kTitleHeight + 24, 0, 0})
        .ScrollColumn(spacing, {kMargin, 8, kMargin, kMargin});
}

void BuildPages(Node content, FaqHelpCenter& browser) {
    const Node home = Page(content, "FaqHome", 0);
    browser.myHelpCenterPanel = browser.helpCenterScrollView = home.Object();
    browser.helpCenterView = home.ScrollColumn(kRowSpacing, Insets::All(kMargin)).Object();

    const Node list = Page(content, "FaqArticleList");
    browser.articleListPanel = list.Object();
    browser.articleListView = TitledColumn(list, browser.sectionTitle, kRowSpacing).Object();

    const Node article = Page(content, "FaqArticle");
    browser.articleRenderPanel = article.Object();
    auto* renderer = article.Add<FaqHelpCenterArticleRenderer>();
    renderer->articleRenderTargetGO = TitledColumn(article, browser.articleTitle, 40).Object();
    renderer->textPrefabGO = kTextBlock;

    const Node error = Page(content, "FaqError");
    browser.errorPanel = error.Object();
    error.Child("Picture").At(0, 220).Picture("popup_no_internet");
    browser.errorText = error.Child("Text").At(0, -180).Size(860, 260).Text("", Body(), kInk).Get<Label>();
    error.Add<FaqHelpCenterErrorPanel>()->errorText = browser.errorText;
}

void BuildFooter(Node content, FaqHelpCenter& browser) {
    const Node footer = content.Child("Footer").AlongBottom(kFooterHeight).Inactive();
    browser.footerPanel = footer.Object();
    browser.contactUsButton = PillButton(footer.Child("FaqContactUs").Size(720, 140), "");
    browser.myHelpCenterFooterContactUsButtonText = Node(footer->Find("FaqContactUs/Label")).Get<Label>();
}

void BuildPanel(SceneObject* root) {
    const Node panel = Node(root).Stretch();
    panel.Add<CanvasGroup>();
    panel.Add<FaqController>();
    panel.Add<FaqLocalizationHandler>()->translationsFile = Resources::LoadText("help_center_texts.csv");
    auto* navigation = panel.Add<FaqUIController>();

    const Node backdrop = panel.Child("Browser").Stretch().Fill(kPaper).Blocks().Inactive();
    auto* browser = backdrop.Add<FaqHelpCenter>();
    browser->categoryTitlePrefab = kCategoryTitle;
    browser->sectionButtonPrefab = kSectionRow;
    browser->articleListContentOverviewPrefab = kArticleRow;
    navigation->faqHelpCenter = browser;

    const Node content = backdrop.Child("Content").Stretch();
    content.Add<BrxSafeAreaAdjuster>();
    BuildPages(content, *browser);
    BuildHeader(content, *browser, navigation);
    BuildFooter(content, *browser);
}

}  // namespace

void RegisterFaqTemplates() {
    Templates::Register("FaqPanel", BuildPanel);
    Templates::Register(kCategoryTitle, BuildCategoryTitle);
    Templates::Register(kSectionRow, BuildSectionRow);
    Templates::Register(kArticleRow, BuildArticleRow);
    Templates::Register(kTextBlock, BuildTextBlock);
}

}  // namespace Kleb::Brenic::Tools
