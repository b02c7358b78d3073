#include "tavix/admin/admin_templates.h"

#include "engine/core/strings.h"
#include "engine/scene/scenes.h"
#include "engine/scene/world.h"
#include "engine/ui/controls.h"
#include "tavix/admin/pinned_admin_values.h"
#include "tavix/admin/tavix_admin_panel.h"

namespace Kleb::Tavix::Admin {
namespace {

constexpr Color kPage = Color::Hex(0x14171F);
constexpr Color kCard = Color::Hex(0x232836);
constexpr Vec2 kRowSize{460, 200};
constexpr Vec2 kButtonSize{460, 120};
constexpr Vec2 kGap{24, 24};
constexpr float kPadding = 16;
constexpr float kEditorHeight = 96;

/// Gives the place of the editor.
Node BuildRow(Node row) {
    const Node label =
        row.Rounded(24, kCard).Child("Label").AlongTop(kRowSize.y - kEditorHeight - kPadding, 0, kPadding);
    row.Add<ValueRow>()->label = label.Text("", Controls::Look().text, Color::White()).Blocks().Get<Label>();
    return row.Child("Editor").AlongBottom(kEditorHeight, kPadding, kPadding);
}

void BuildBoolRow(Node row) {
    const Node editor = BuildRow(row).Row(kPadding);
    const auto half = [&](const char* caption) {
        return Controls::MakeButton(editor.Child(caption).Size(0, kEditorHeight).Flexible(), caption, {},
                                    {.onAccent = kPage});
    };
    row.Get<ValueRow>()->pair = {half("True"), half("False")};
}

void RegisterTemplates() {
    const auto button = [](Node node) { Controls::MakeButton(node.Size(kButtonSize.x, kButtonSize.y), "", {}); };
    Templates::Register(kGroupButtonTemplate, button);
    Templates::Register(kMethodButtonTemplate, button);
    Templates::Register(kBoolRowTemplate, BuildBoolRow);
    Templates::Register(kInputRowTemplate, [](Node row) {
        InputField* input = Controls::MakeInputField(BuildRow(row), "");
        row.Get<ValueRow>()->input = input;
    });
    Templates::Register(kDropdownRowTemplate, [](Node row) {
        Dropdown* dropdown = Controls::MakeDropdown(BuildRow(row), {});
        row.Get<ValueRow>()->dropdown = dropdown;
    });
}

Node BuildScrollView(Node page, const char* name) {
    const Node view = page.Child(name).Stretch().Fill(kPage).Blocks().Clip();
    const Node content = view.Child("Content").AlongTop(0);
    view.Add<ScrollView>()->content = content.Object();
    return content;
}

void BuildPage(Node page) {
    auto* panel = page.Add<TavixAdminPanel>();
    const Node groups = BuildScrollView(page, "Groups").Grid(kButtonSize, kGap).FitHeight();
    groups.Get<LayoutGroup>()->padding = Insets::All(kGap.y);
    panel->buttonPanel = groups.Object();
    panel->buttonScrollRect = groups->Parent()->GetComponent<ScrollView>();

    const Node content = BuildScrollView(page, "Values");
    const auto grid = [&](const char* name, Vec2 cell) {
        return content.Child(name).AlongTop(0).Pivot(Anchor::kCenter).Grid(cell, kGap).FitHeight().Object();
    };
    panel->inputScrollView = content->Parent();
    panel->inputPanel = content.Object();
    panel->backButton = Controls::MakeButton(
        content.Child("TavixBack").Pivot(Anchor::kTopLeft).At(Anchor::kTopLeft, 40, -24).Size(200, 96), "Back", {});
    panel->title = content.Child("Title")
                       .AlongTop(96, 24, 260)
                       .Text("", {.family = "Noto Sans", .size = 56, .minSize = 28}, Color::White())
                       .Get<Label>();
    panel->inputGrid = grid("Inputs", kRowSize);
    panel->methodGrid = grid("Methods", kButtonSize);
}

}  // namespace

Button* CreateMethodButton(const std::string& path, SceneObject* parent) {
    SceneObject* object = Templates::Instantiate(kMethodButtonTemplate, parent);
    object->name = object->GetComponentInChildren<Label>(true)->text = Split(path, "/").back();
    return object->RequireComponent<Button>();
}

void BuildAdminTab(Selectable* tabButton, SceneObject* page, SceneObject* mainPage, SceneObject* pinnedStrip) {
    RegisterTemplates();
    World::Get().Assemble([&] {
        BuildPage(page);
        pinnedStrip->AddComponent<PinnedAdminValues>();
        auto* checker = tabButton->Object()->AddComponent<AdminEmptyChecker>();
        checker->mainPanel = mainPage;
        checker->tvPanel = page;
        checker->tvButton = tabButton;
    });
}

}  // namespace Kleb::Tavix::Admin
