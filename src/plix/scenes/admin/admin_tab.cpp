/*
 * Builds the game's admin tab as a tree of nodes and ties its controls to one AdminPanelInBrenic
 * component. RegisterAdminTab hands BuildTab over as a template builder without running it.
 * BuildTab adds the component first and passes it to the section builders, which store their
 * widgets in its fields and bind its methods as handlers. The sections stand in the column in the
 * order of those calls, so moving a call moves its section.
 */
#include "brenic/admin/admin_look.h"
#include "engine/scene/scenes.h"
#include "plix/admin/admin_panel_in_brenic.h"
#include "plix/scenes/admin/admin_scene.h"

namespace Plix {
namespace {

using namespace Kleb::Brenic::Admin::Look;
using Tab = AdminPanelInBrenic;

// The ads button's colour for turnOnColor; kAccent serves as turnOffColor.
constexpr Color kOverridden = Color::Hex(0x1F8A55);

// The new value is dropped on the way to `onChange`, so a handler takes no argument and has to
// read the toggle through the pointer that the tab keeps.
Toggle* AddToggle(Node row, const char* name, const char* caption, Action onChange = {}) {
    Toggle* toggle = Controls::MakeToggle(AddCell(row, name), caption, ForControls());
    toggle->onValueChanged += [onChange](bool) { onChange(); };
    return toggle;
}

InputField* AddField(Node row, const char* name, const char* placeholder) {
    return Controls::MakeInputField(AddCell(row, name, 2), placeholder, ForControls());
}

// `box` is a reference so that both pointers land in the tab's own infoBox. The style is a copy,
// so these changes to size and alignment leave the other controls alone.
void BuildInfoBox(Node column, AdminInfoBox& box) {
    TextStyle style = ForControls().text;
    style.size = 42;
    style.minSize = 0;
    style.align = TextAlign::Left;
    style.verticalAlign = VerticalAlign::Top;
    const Node panel = column.Child("Info").Child("InfoPanel").AlongTop(0, kGap).Rounded(22, kCard);
    const Node rows = panel.Child("InfoPanelContent").Stretch({.left = 24, .top = 12}).Text("", style, kInk);
    rows.Add<RowProperties>();
    box.InfoPanel = panel.Object();
    box.InfoPanelContent = rows.Get<Label>();
}

void BuildShortcuts(Node column, Tab* tab) {
    const Node tools = AddRow(column);
    AddButton(tools, "OpenInGamePanel", "In-game panel", {tab, &Tab::OpenInGamePanel});
    // The caption is empty here, and the button's image and two colours go to the tab, so that it
    // can show the state of the ads on the button itself.
    const Button* ads = AddButton(tools, "TurnOffAds", "", {tab, &Tab::TurnOffAds});
    tab->turnOnOffButtonImage = ads->GetComponent<Image>();
    tab->turnOnColor = kOverridden;
    tab->turnOffColor = kAccent;
    AddButton(tools, "AddHint", "+1 hint", {tab, &Tab::AddHint});
    AddButton(tools, "AddAutoHint", "+3 auto-hints", {tab, &Tab::AddAutoHint});
}

void BuildLevels(Node column, Tab* tab) {
    AddHeading(column, "Levels");
    const Node jump = AddRow(column);
    tab->levelJumpInputField = AddField(jump, "LevelJump", "Level from 0, or its id");
    AddButton(jump, "SetLevel", "Jump", {tab, &Tab::SetLevel});
    const Node kind = AddRow(column);
    kind.Get<LayoutGroup>()->spacing.x = 2 * kMargin;
    tab->IsLevelIDToggle = AddToggle(kind, "IsLevelID", "It is an id", {tab, &Tab::ChangeLevelIDToggle});
    tab->explorerToggle = AddToggle(kind, "InExplorerList", "In the explorer list");
    // The handler otherwise waits for the toggle to change, so it is run once by hand to match the
    // toggle's first state. It comes after the jump field and both toggles are stored in the tab.
    tab->ChangeLevelIDToggle();

    const Node rewrite = AddRow(column);
    tab->HOCountField = Controls::MakeInputField(AddCell(rewrite, "HOCount"), "Items, 1 to 30", ForControls());
    // Limits the field to whole numbers. The range of 1 to 30 is just placeholder text here; this
    // builder sets no bounds.
    tab->HOCountField->wholeNumbers = true;
    // Starts with no options, like the date dropdowns below; the builder leaves the list to be
    // filled through the stored pointer.
    tab->complexityDropdown = Controls::MakeDropdown(AddCell(rewrite, "Complexity"), {}, ForControls());
    tab->rewriteListToggle = AddToggle(rewrite, "RewriteList", "Rewrite all", {tab, &Tab::RewriteList});
}

void BuildTime(Node column, Tab* tab) {
    AddHeading(column, "Time");
    const Node date = AddRow(column);
    const auto dropdown = [&](const char* name, TimeType type, float share) {
        Dropdown* made = Controls::MakeDropdown(AddCell(date, name, share), {}, ForControls());
        // Drops the chosen index and passes on which part of the date changed. `tab` and `type`
        // are captured by value because this handler outlives the call that makes it, unlike the
        // outer lambda, which may hold references.
        made->onValueChanged += {tab, [tab, type](int) { tab->DDEnable(static_cast<int>(type)); }};
        return made;
    };
    // The shares of the five dropdowns add up to 6.2, of which the month has the largest, 1.9, or
    // about 31%.
    tab->yearDD = dropdown("Year", TimeType::Year, 1.3f);
    tab->monthDD = dropdown("Month", TimeType::Month, 1.9f);
    tab->dayDD = dropdown("Day", TimeType::Day, 1);
    tab->hourDD = dropdown("Hour", TimeType::Hour, 1);
    tab->minuteDD = dropdown("Minute", TimeType::Minute, 1);

    const Node travel = AddRow(column);
    AddButton(travel, "SetDate", "Go there", {tab, &Tab::SetDate});
    // Wrapped in a lambda because SetNextDay needs a direction, which a plain method binding could
    // not supply: false goes back, true goes forward.
    AddButton(travel, "PreviousDay", "-1 day", {tab, [tab] { tab->SetNextDay(false); }});
    AddButton(travel, "NextDay", "+1 day", {tab, [tab] { tab->SetNextDay(true); }});
    AddButton(travel, "ShowNow", "Show now", {tab, &Tab::SetDefaultDD}, kCard);
    const Node speed = AddRow(column);
    tab->timescaleInputField = AddField(speed, "Timescale", "Speed, 0.1 to 10");
    AddButton(speed, "SetTimescale", "Set speed", {tab, &Tab::SetTimescale});
    AddButton(AddRow(column), "CancelOverrides", "Back to real time, normal speed and ads", {tab, &Tab::Cancel});
}

void BuildSwitches(Node column, Tab* tab) {
    AddHeading(column, "Test switches");
    // Gives each switch a row of its own. `handler` must be a method of the tab without arguments;
    // paired with `tab`, it becomes the Action that AddToggle calls on a change.
    const auto add = [&](const char* name, const char* caption, void (Tab::*handler)()) {
        return AddToggle(AddRow(column), name, caption, {tab, handler});
    };
    tab->notifShorterDurationToggle = add("ShortNotifications", "Notifications 30 s apart", &Tab::NotifShorterDuration);
    tab->useTestLevelsToggle = add("UseTestLevels", "Test levels", &Tab::SetUseTestLevelsToggle);
    tab->useS3DirectToggle = add("UseS3Direct", "Download straight from storage", &Tab::SetUseS3DirectToggle);
    tab->useTestListToggle = add("UseTestList", "Test list", &Tab::SetUseTestListToggle);
    tab->useDevListToggle = add("UseDevList", "Development list", &Tab::SetUseDevListToggle);
}

// The component must exist before the sections are built, since each of them writes to it. The
// erasing button comes last, under its own heading and in kDanger, away from the everyday tools.
void BuildTab(Node root) {
    auto* tab = root.Stretch().Add<Tab>();
    const Node column = MakeColumn(root);
    BuildInfoBox(column, tab->infoBox);
    BuildShortcuts(column, tab);
    BuildLevels(column, tab);
    BuildTime(column, tab);
    BuildSwitches(column, tab);
    AddHeading(column, "This cannot be undone");
    AddButton(AddRow(column), "ClearDataAndQuit", "Erase all data and quit", {tab, &Tab::ClearDataAndQuit}, kDanger);
}

}  // namespace

void RegisterAdminTab() { Templates::Register("AdminPanelInBrenic", BuildTab); }

}  // namespace Plix
