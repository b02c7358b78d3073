/*
 * Builds the admin tools that lie over the running game: a handle, a bar of buttons and level
 * facts, and a list of further details that starts folded. BuildAdminTools makes the root and
 * hands the controller and the level report down through the builders, which create the nodes,
 * connect the buttons and store the labels in the components that use them. The panel starts
 * inactive, while the controller sits on the root above it. Two templates for marks in the game
 * world are registered along the way.
 */
#include "plix/scenes/admin/admin_scene.h"

#include "brenic/admin/admin_look.h"
#include "engine/render/drawables/sprite_renderer.h"
#include "engine/scene/scenes.h"
#include "plix/admin/admin_controller.h"
#include "plix/admin/debug_overlays.h"
#include "plix/admin/in_game_bar.h"
#include "plix/admin/level_reports.h"
#include "plix/admin/level_testing_panel.h"
#include "plix/admin/penguin.h"

namespace Plix {
namespace {

using namespace Kleb::Brenic::Admin::Look;

/// Above the game, and below the framework's admin panel.
constexpr int kToolsOrder = 900;
constexpr int kIndexLabelOrder = 202;
constexpr int kClickPreviewOrder = 500;
constexpr float kCanvasUnitsPerWorldUnit = 63;

constexpr float kBarWidth = 1040;
constexpr float kBarPadding = 14;
constexpr float kLineHeight = 40;
constexpr float kButtonHeight = 96;
/// The handle stands between the level's title and the settings button, and the bar hangs below that row. The level
/// end's headline takes that place, and they make way for it (AdminController).
constexpr float kHandleX = 290;
constexpr float kBarTop = -70;

// Copies the style of the controls, so changes there carry over except for size and alignment. The
// caller gets the label itself, to keep it for later updates.
Label* AddLine(Node parent, const char* name, const char* text = "") {
    TextStyle style = ForControls().text;
    style.size = 28;
    style.minSize = 18;
    style.align = TextAlign::Left;
    return parent.Child(name).Size(0, kLineHeight).Text(text, style, kInk).Get<Label>();
}

Node AddLines(Node parent, const char* name, int columns) {
    // The cells fill the bar inside its padding: three columns get (1040 - 28) / 3, about 337
    // units each.
    const float width = (kBarWidth - 2 * kBarPadding) / static_cast<float>(columns);
    return parent.Child(name).Grid({width, kLineHeight}, Vec2(0), columns).FitHeight();
}

void BuildClickPreview(Node root) {
    auto* disc = root.Add<SpriteRenderer>();
    disc->sprite = Sprite::Named("circle");
    // One unit now holds the whole width of the picture, so the disc is one world unit wide at
    // scale 1, and its scale is its diameter, whatever the size of the picture file.
    disc->sprite.pixelsPerUnit = disc->sprite.PixelSize().x;
    disc->color = Color::Hex(0xFF1F6B).WithAlpha(0.7f);
    disc->sortingOrder = kClickPreviewOrder;
}

/// The number stands above the item, which it would otherwise hide.
void BuildIndexLabel(Node root) {
    constexpr float kRaise = 52;
    // The mark has a canvas apart from the number's, so that it can be shown or hidden while the
    // number stays. It starts hidden.
    const Node turned = AddWorldCanvas(root, "Turned", kIndexLabelOrder).Inactive();
    const Node mark = turned.Child("Mark").At(40, kRaise).Size(30, 30).Picture("circle", kPage);
    mark.Child("Icon").Size(22, 22).Picture("icon_refresh");
    const Node number = AddWorldCanvas(root, "Number", kIndexLabelOrder).Child("Text").At(0, kRaise).Size(100, 50);
    number.Text("", {.size = 34, .embolden = 1, .outlineWidth = 4}, Color::White());
}

// The six labels make two rows of three, in the order of the calls.
void BuildLevelFacts(Node root, InGameBar* bar) {
    const Node facts = AddLines(root, "LevelFacts", 3);
    bar->levelNum = AddLine(facts, "LevelNum");
    bar->levelId = AddLine(facts, "LevelId");
    bar->levelComplexity = AddLine(facts, "LevelComplexity");
    bar->levelCount = AddLine(facts, "LevelCount");
    bar->levelListVersion = AddLine(facts, "LevelListVersion");
    bar->creatorName = AddLine(facts, "CreatorName");
}

void BuildBot(Node row) {
    const Node button = AddButton(row, "Penguin", "")->Object();
    button.Add<PenguinAnimator>()->figure = button.Child("Figure").Size(84, 84).Picture("bot").Object();
    // The button is made without an action because its listener, the Penguin, is a component of
    // the button's own object and can only be added once that exists.
    button.Get<Button>()->onClick += {button.Add<Penguin>(), &Penguin::AutoSkipOnClick};
}

void BuildButtons(Node root, InGameBar* bar, LevelTestingPanel* report) {
    const Node row = AddRow(root, kButtonHeight);
    AddButton(row, "ToggleColliders", "Hit boxes", {bar, &InGameBar::ToggleColliders});
    AddButton(row, "SkipLevel", "Skip", {bar, &InGameBar::SkipLevel});
    BuildBot(row);
    // The report's button comes and goes inside a cell, so that the others stay where they are.
    const Node reportButton = AddCell(row, "ReportCell").Child("LevelTest").Stretch().Inactive();
    Controls::MakeButton(reportButton, "Report", {report, &LevelTestingPanel::OpenPanel}, ForControls());
    // The bar gets the inner node and not its cell; switching off the cell would close the gap in
    // the row.
    bar->levelTestButton = reportButton.Object();
    AddButton(row, "ToggleInfo", "More", {bar, &InGameBar::ToggleInfo}, kCard);
}

/// The components sit on the bar, so that they keep measuring while the list is folded away.
void BuildOverlays(Node root, Node list, Label* fpsText) {
    // Eight labels and the memory plate fill three rows of three.
    const Node lines = AddLines(list, "State", 3);
    auto* info = root.Add<ShowInfo>();
    info->fpsText = fpsText;
    info->status = AddLine(lines, "Status");
    info->menu = AddLine(lines, "Menu");
    info->popup = AddLine(lines, "Popup");
    info->canControl = AddLine(lines, "CanControl");
    info->canCZoomDrag = AddLine(lines, "CanZoomDrag");
    info->globalInput = AddLine(lines, "GlobalInput");
    info->mode = AddLine(lines, "Mode");
    root.Add<MusicDebugInfo>()->musicDebugInfoText = AddLine(lines, "Music");
    info->memoryInfo = root.Add<MemoryInfo>();

    // Two of its three colours are too dark for the bar.
    const Node plate = lines.Child("MemoryPlate").Rounded(10, Color::White());
    Label* memory = AddLine(plate, "Memory");
    // The grid sizes the plate and not the label inside it, which AddLine gave a width of 0, so
    // the label has to stretch over the plate.
    Node(memory->Object()).Stretch({.left = 10});
    memory->color = kPage;
    info->memoryInfo->memoryText = memory;
}

void BuildInfoList(Node root, InGameBar* bar, AdminController* admin, Label* fpsText) {
    const Node list = root.Child("InfoList").Column(kBarPadding / 2).FitHeight().Inactive();
    bar->infoPanel = list.Object();
    bar->interInfoText = AddLine(list, "InterInfo");
    bar->rewardedInfoText = AddLine(list, "RewardedInfo");
    bar->bannerInfoText = AddLine(list, "BannerInfo");
    BuildOverlays(root, list, fpsText);

    const Node level = AddRow(list, kButtonHeight);
    bar->colorCorrectionDropdown = Controls::MakeDropdown(AddCell(level, "Vision", 1.5f), {}, ForControls());
    // TakeScreenshots gives a sequence, which needs a component to run it, and the bar serves as
    // that.
    AddButton(level, "LevelScreenshots", "Pictures",
              {bar, [bar] { bar->StartSequence(LevelReports::TakeScreenshots()); }});
    AddButton(level, "SpriteSizes", "Sprite sizes", &LevelReports::LogSpriteSizes);
    const Node game = AddRow(list, kButtonHeight);
    AddButton(game, "BarAddHint", "+1 hint", {admin, &AdminController::AddHint});
    AddButton(game, "BarMainMenu", "Main menu",
              {admin, [admin] { admin->WhenSettled([admin] { admin->RefreshMainMenu(false); }); }});
    AddButton(game, "HideInGamePanel", "Close panel", {admin, &AdminController::ToggleInGamePanel}, kDanger);
}

/// The bar lets taps through to the picture, except on its controls.
void BuildInGamePanel(Node panel, AdminController* admin, LevelTestingPanel* report) {
    const Node handle =
        panel.Child("ToggleInGameBar").At(kHandleX, 14).Size(120, 100).Rounded(22, kPage.WithAlpha(0.85f));
    handle.OnClick({admin, &AdminController::ToggleInGameBar});
    handle.Child("Icon").At(0, 20).Size(44, 44).Picture("icon_wrench", kInk);
    // The frame rate stands on the handle, outside the bar, but ShowInfo on the bar writes it.
    // That is why the label is passed down to BuildOverlays.
    auto* fpsText = handle.Child("Fps").At(0, -24).Size(110, 50).Text("", ForControls().text, kInk).Get<Label>();

    // The pivot at the top holds the upper edge in place, so the bar grows downwards when its
    // height follows the unfolded list.
    const Node root = panel.Child("InGameBar").Pivot(Anchor::kTop).At(0, kBarTop).Size(kBarWidth, 0);
    root.Rounded(28, kPage.WithAlpha(0.85f)).Column(kBarPadding, Anchor::kTop, Insets::All(kBarPadding)).FitHeight();
    auto* bar = root.Add<InGameBar>();
    // The assignment inside the call keeps the name that the bar holds and the registered name the
    // same.
    Templates::Register(bar->clickPreview = "ClickPreview", BuildClickPreview);
    Templates::Register(bar->indexLabel = "IndexLabel", BuildIndexLabel);
    // The order of these calls is the order from top to bottom. The list that folds comes last, so
    // opening it does not move the buttons and facts.
    BuildButtons(root, bar, report);
    BuildLevelFacts(root, bar);
    BuildInfoList(root, bar, admin, fpsText);

    // The panel is the parent of both the handle and the bar, so hiding it removes both. The
    // controller also gets each of them, to switch them separately.
    admin->InGamePanel = panel.Object();
    admin->InGameBar = root.Object();
    admin->barHandle = handle.Object();
}

}  // namespace

// Inside the canvas, sizes are in canvas units: the index label's raise of 52 is 52 / 63, about
// 0.83 units of the parent.
Node AddWorldCanvas(Node parent, std::string name, int sortingOrder) {
    return parent.Child(std::move(name))
        .Scale(1 / kCanvasUnitsPerWorldUnit)
        .AsCanvas(sortingOrder, Canvas::Space::World);
}

void BuildAdminTools() {
    const Node root = Node::Root("AdminController").AsCanvas(kToolsOrder, Canvas::Space::Overlay);
    root.Get<Canvas>()->expand = true;
    // Made first, so that the report's form covers it.
    const Node panel = root.Child("InGamePanel").At(Anchor::kTop).Inactive();
    // C++ leaves open which of the two arguments is evaluated first, so neither the controller's
    // creation nor the report's may depend on the other.
    BuildInGamePanel(panel, root.Add<AdminController>(), BuildLevelReport(root));
}

}  // namespace Plix
