/*
 * Builds the admin interface in code and registers each builder under a template name. BuildPanel
 * lays out the tabs and the empty pages, then hands the home, remote config and ads pages to their
 * own builders. Each of those adds the page's component first and then stores the labels, buttons
 * and fields it makes in that component, which is how the component reaches its controls. The
 * clicks are bound to the component's methods or to static functions.
 */
#include "brenic/admin/admin_templates.h"

#include "brenic/admin/admin_look.h"
#include "brenic/admin/admin_panel_button.h"
#include "brenic/admin/admin_widgets.h"
#include "brenic/admin/panels/home_admin_panel.h"
#include "brenic/admin/panels/monetization_admin_panel.h"
#include "brenic/admin/panels/remote_config_panel.h"
#include "brenic/admin/panels/root_admin_panel.h"
#include "brenic/admin/screenshots/screen_shot_button.h"
#include "brenic/admin/super_user.h"
#include "brenic/monetization/ads.h"
#include "engine/core/format.h"

namespace Kleb::Brenic::Admin {
namespace {

using namespace Look;
using Monetization::Ads;
using Monetization::AdType;

constexpr float kPageWidth = 1080;
constexpr float kHeaderHeight = 150;
constexpr float kEditorHeight = 820;

/// A caption, and a button whose own caption shows a state. Gives that label.
Label* AddSwitch(Node column, const char* caption, const char* name, const char* state, Action onClick) {
    // Shares of 2 and 1 give the caption two thirds of the width that the row shares out.
    const Node row = AddRow(column);
    AddCaption(row, caption, 2);
    return CaptionOf(AddButton(row, name, state, std::move(onClick)));
}

/// A switch that also changes its colour. One press both asks for the change and confirms it.
Label* AddGroupSwitch(Node column, const char* caption, const char* name, Action onClick) {
    Label* state = AddSwitch(column, caption, name, "SHOW", std::move(onClick));
    // The label has to be a direct child of the button's object for this to find the button.
    const Node button = state->Object()->Parent();
    auto* toggle = button.Add<ToggleButton>();
    button.Get<Image>()->color = ToggleButton::kEnabledColor;
    // The order of these two matters, because ChangeState reads the state that
    // ChangeStateOfButtonUI saved. From Enabled, a click first saves Enabled and enters Pending,
    // then ChangeState enters Disabled; the next click saves Disabled and ends at Enabled. The
    // other way round, the first click would enter Disabled and then stop at Pending.
    button.Get<Button>()->onClick += {toggle, &ToggleButton::ChangeStateOfButtonUI};
    button.Get<Button>()->onClick += {toggle, &ToggleButton::ChangeState};
    return state;
}

void BuildHomePage(Node page) {
    // HomeAdminPanel writes to these labels in OnCreate and OnEnable without testing them, so each
    // one has to be assigned before those run. A fact added to the component needs its row here
    // too.
    auto* home = page.Add<HomeAdminPanel>();
    const Node column = MakeColumn(page);
    AddHeading(column, "This installation");
    home->versionText = AddFact(column, "Version");
    home->brenicVersionText = AddFact(column, "Framework");
    home->storeInfoText = AddFact(column, "Store");
    home->userGroupText = AddFact(column, "User group");
    home->regionText = AddFact(column, "Region");
    home->levelText = AddFact(column, "Progress");
    home->fbIdText = AddFact(column, "Social id");
    home->idfaText = AddFact(column, "Advertising id");
    home->consentStatusText = AddFact(column, "Consent");
    home->networkStatusText = AddFact(column, "Network");

    AddHeading(column, "Actions");
    const Node tools = AddRow(column);
    AddButton(tools, "LogStatus", "Log service status", &HomeAdminPanel::LogServiceStatus);
    AddButton(tools, "MailIdfa", "Mail advertising id", &HomeAdminPanel::SendIDFAMail);
    const Node penalty = AddRow(column);
    AddCaption(penalty, "Offline penalty");
    // SetPenaltyValue casts the chosen value straight to Penalty, so the options have to stand in
    // the order of that enum: the third option, "Yellow", arrives as 2.
    Controls::MakeDropdown(AddCell(penalty, "Penalty"), {"None", "Green", "Yellow", "Red", "Black"}, ForControls())
        ->onValueChanged += &HomeAdminPanel::SetPenaltyValue;

    AddHeading(column, "These cannot be undone");
    const Node drastic = AddRow(column);
    AddButton(drastic, "ClearPrefs", "Erase the game's data", &HomeAdminPanel::ClearPlayerPrefsExclBrenic, kDanger);
    AddButton(drastic, "Bait", "Leave admin mode", &HomeAdminPanel::DisableAdminForever, kDanger);
}

void BuildOverrideRow(Node node) {
    // The node gets its height before the buttons are added, because AddCell copies the height of
    // its row.
    auto* row = node.Size(0, kRowHeight).Row(kGap).Add<ModifiedRCValue>();
    row->selectButton = AddButton(node, "SelectOverride", "", {}, kCard);
    // AddButton gives its cell a share of 1. Raising this one to 4 leaves the delete button a
    // fifth of the shared width.
    Node(row->selectButton->Object()).Flexible(4);
    row->text = CaptionOf(row->selectButton);
    row->deleteButton = AddButton(node, "DeleteOverride", "Delete", {}, kDanger);
}

void BuildRemoteConfigPage(Node page) {
    auto* panel = page.Add<RemoteConfigPanel>();
    const Node column = MakeColumn(page);
    panel->parametersDropdown = Controls::MakeDropdown(AddCell(AddRow(column), "RemoteKey"), {}, ForControls());

    Controls::Look editorLook = ForControls();
    // This replaces the whole text style, so nothing that ForControls set for text carries over,
    // its size included.
    editorLook.text = {.family = "Noto Sans",
                       .weight = FontWeight::Regular,
                       .size = 36,
                       .minSize = 14,
                       .verticalAlign = VerticalAlign::Top};
    panel->valueInputField =
        Controls::MakeInputField(column.Child("RemoteValue").Size(0, kEditorHeight), "No value", editorLook);
    panel->valueInputField->multiline = true;

    panel->brenicParamsVisibilityText =
        AddGroupSwitch(column, "The framework's keys", "BrenicKeys", {panel, &RemoteConfigPanel::SwitchBrenicParams});
    // AddGroupSwitch gives only the label, so the button is found again through the label's
    // parent.
    panel->brenicParamsButton = panel->brenicParamsVisibilityText->Object()->Parent()->RequireComponent<Button>();
    panel->unusedParamsVisibilityText =
        AddGroupSwitch(column, "Unused keys", "UnusedKeys", {panel, &RemoteConfigPanel::SwitchUnusedParams});
    const Node actions = AddRow(column);
    AddButton(actions, "Fetch", "Fetch", {panel, &RemoteConfigPanel::Fetch});
    AddButton(actions, "UseDefaults", "Use defaults", {panel, &RemoteConfigPanel::SetDefaults});
    AddButton(actions, "ResetAll", "Reset all", {panel, &RemoteConfigPanel::ResetAll}, kDanger);

    AddHeading(column, "Overrides");
    // The list starts empty and takes its height from the rows put into it, so it needs no fixed
    // size.
    panel->modifiedValuesContainer = column.Child("Overrides").Column(kGap).FitHeight().Object();
}

void AddAdControls(Node column, MonetizationAdminPanel* panel) {
    using Panel = MonetizationAdminPanel;
    AddHeading(column, "Mediation from the next start");
    // Captions and buttons go into two rows that get equal cells in the same loop, so each caption
    // stands above its own button. The caption row is half as high, 108 / 2 = 54.
    const Node names = AddRow(column, kRowHeight / 2);
    const Node mediations = AddRow(column);
    for (const AdType type : {AdType::Banner, AdType::Inter, AdType::Rewarded}) {
        AddCaption(names, ToText(type))->style.align = TextAlign::Center;
        // The copies of the panel pointer and the type outlive this function. A capture by
        // reference would dangle, since the click comes long after the loop has ended.
        const Action change(panel, [=] { panel->ChangeMediation(type); });
        // The button starts without a caption; the panel reaches the label through this entry,
        // keyed by the ad type.
        panel->mediationButtonTextDict[type] = CaptionOf(AddButton(mediations, ToText(type) + "Mediation", "", change));
    }

    AddHeading(column, "Ads");
    panel->adsStatusButtonText = AddSwitch(column, "Forced", "ForcedAds", "", {panel, &Panel::ChangeAdStatus});
    const Node banner = AddRow(column);
    AddCaption(banner, "Banner");
    // The banner buttons bypass the panel and look the banner up at each click, so nothing about
    // it is held here.
    AddButton(banner, "BannerRequest", "Request", [] { Ads::Banner().Create(); });
    AddButton(banner, "BannerShow", "Show", [] { Ads::Banner().Show(); });
    AddButton(banner, "BannerHide", "Hide", [] { Ads::Banner().Hide(); });
    AddButton(banner, "BannerDestroy", "Destroy", [] { Ads::Banner().Destroy(); });
    const Node tests = AddRow(column);
    AddButton(tests, "TestInter", "Interstitial", {panel, &Panel::ShowTestInter});
    AddButton(tests, "TestRewarded", "Rewarded", {panel, &Panel::ShowTestRewarded});
    AddButton(tests, "TestSuite", "Test suite", &Panel::ShowTestSuite);

    const Node additions = AddRow(column);
    AddButton(additions, "AddRevenue", "Add revenue", {panel, &Panel::AddRandomAdFormatRevenue});
    AddButton(additions, "AddProgress", "Add progress", {panel, &Panel::AddProgress});
    panel->screenShotText = AddSwitch(column, "Screenshot button", "ScreenShotSwitch", "",
                                      {panel, &Panel::OnScreenShotButtonSwitchClicked});
}

void BuildAdsPage(Node page) {
    auto* panel = page.Add<MonetizationAdminPanel>();
    const Node column = MakeColumn(page);
    AddAdControls(column, panel);
    AddHeading(column, "Counters");
    // As on the home page, these labels are only made here and start empty; the component has to
    // fill them.
    panel->adRevenueTotalText = AddFact(column, "Ad revenue");
    panel->earlyUserClassText = AddFact(column, "Early user class");
    panel->currentProgressText = AddFact(column, "Progress");
    panel->bannerImpCountText = AddFact(column, "Banners");
    panel->rewardedImpCountText = AddFact(column, "Rewarded ads");
    panel->interImpCountText = AddFact(column, "Interstitials");
    panel->interNoFillCountText = AddFact(column, "No fill");
    panel->interCooldownCountText = AddFact(column, "In cooldown");
    panel->interNoConnCountText = AddFact(column, "No connection");
    panel->interLowLevelCountText = AddFact(column, "Level too low");
}

void BuildPanel(Node root) {
    // Below the canvas's other children, so that the button that closes the panel stays within reach.
    root.Stretch().Fill(kPage).Blocks()->SetAsFirstSibling();
    // The body leaves the top 150 units free, the same height as the strip that BuildHeaderArea
    // makes, so that the two do not overlap.
    const Node body = root.Child("Safe").SafeArea().Child("Body").Stretch({.top = kHeaderHeight});
    // With both horizontal anchors at the middle, sizeDelta.x is the width itself rather than a
    // difference from the parent's. The body thus stays 1080 wide and centred on any screen, while
    // its height still stretches.
    body->anchorMin.x = body->anchorMax.x = 0.5f;
    body->sizeDelta.x = kPageWidth;

    const Node tabs = body.Child("Tabs").AlongTop(kRowHeight, 0, kMargin).Row(kGap);
    const auto tabButton = [&](const std::string& caption) {
        Button* button = AddButton(tabs, caption + "Tab", caption);
        CaptionOf(button)->color = kPage;
        return button;
    };
    const auto page = [&](const std::string& name) {
        // The pages lie over one another and begin 108 + 16 = 124 units below the top of the body,
        // clear of the tab row.
        return body.Child(name + "Page").Stretch({.top = kRowHeight + kGap});
    };
    const auto tab = [&](const char* name) {
        // A tab's page starts inactive; since the pages share one area, two active ones would
        // cover each other.
        return RootAdminPanel::Tab{tabButton(name), page(name).Inactive().Object()};
    };

    auto* panel = root.Add<RootAdminPanel>();
    // Home has no tab button, and it is the one page that is not made inactive here.
    panel->mainPanel = page("Home").Object();
    // The tab buttons stand in the row in the order of these calls, so moving a line moves its
    // button.
    panel->game = tab("Game");
    // This is the same object as the Game tab's page, not a container inside it.
    panel->gameContent = panel->game.page;
    panel->remoteConfig = tab("Remote");
    panel->ads = tab("Ads");
    panel->serviceLocator = tab("Tavix");
    // Log gets a button in the tab row but no page of its own.
    panel->consoleButton = tabButton("Log");
    // The pages are filled once the tabs exist. Game and Tavix get no content here.
    BuildHomePage(panel->mainPanel.Get());
    BuildRemoteConfigPage(panel->remoteConfig.page.Get());
    BuildAdsPage(panel->ads.page.Get());
}

// The component sits on the strip itself, not on the root, because HeaderArea::AddItem clones
// items into the component's own object and the strip's row layout then places them.
void BuildHeaderArea(Node root) { root.SafeArea().Child("Strip").AlongTop(kHeaderHeight).Row(kGap).Add<HeaderArea>(); }

}  // namespace

void RegisterAdminTemplates() {
    Templates::Register("AdminPanel", BuildPanel);
    // MakeDraggable gives the new button its size and picture, so it starts in the visible shape
    // whatever shape it had when the application last ran.
    Templates::Register("AdminPanelButton", [](Node root) { root.Add<AdminPanelButton>()->MakeDraggable(); });
    Templates::Register("HeaderArea", BuildHeaderArea);
    Templates::Register("ScreenShotButton", [](Node root) {
        root.Size(120, 120).Picture("circle", Color::White().WithAlpha(0.85f)).Blocks().Add<ScreenShotButton>();
        root.Child("Icon").Size(72, 72).Picture("icon_camera", kPage);
    });
    Templates::Register(ModifiedRCValue::kTemplateName, BuildOverrideRow);
}

}  // namespace Kleb::Brenic::Admin
