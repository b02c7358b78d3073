#include "tavix/admin/tavix_admin_panel.h"

#include <algorithm>

#include "engine/scene/scenes.h"
#include "engine/time/time.h"
#include "engine/ui/node.h"
#include "tavix/admin/admin_templates.h"
#include "tavix/admin/pinned_admin_values.h"
#include "tavix/servicelocator/context.h"

namespace Kleb::Tavix::Admin {
namespace {

constexpr float kHoldThreshold = 0.75f;
constexpr Color kYellow = Color::Hex(0xFFEB04);
constexpr Color kNormalTextColor{0.62f, 0.62f, 0.62f, 1};
constexpr Color kNormalButtonTextColor{0.75f, 0.75f, 0.75f, 1};
constexpr Color kNormalButtonColor{0.17f, 0.22f, 1, 1};
constexpr Color kInactiveColor{0.51f, 0.506f, 0.514f, 1};
// Distances down the value page.
constexpr float kValuesGap = 100;
constexpr float kMethodsGap = 180;
constexpr float kBottomGap = 100;

std::string GroupOf(const std::string& path) { return path.substr(0, path.find('/')); }

/// Times the presses of the button beside it.
class HoldTimer : public Component, public PointerHandler {
public:
    void OnPointerDown(const PointerEvent&) override {
        _buttonDownTime = Time::Now();
        isButtonHeldTooLong = false;
    }
    void OnPointerUp(const PointerEvent&) override {
        isButtonHeldTooLong = Time::Now() - _buttonDownTime > kHoldThreshold;
    }

    bool isButtonHeldTooLong = false;

private:
    float _buttonDownTime = 0;
};

void ShowPin(Button& button, const std::string& path) {
    const bool pinned = PinnedAdminValues::IsPinned(path);
    button.targetGraphic->color = pinned ? kYellow : kNormalButtonColor;
    button.Object()->GetComponentInChildren<Label>()->color = pinned ? Color::Black() : kNormalButtonTextColor;
}

void ShowPin(ValueRow& row, const std::string& path) {
    row.label->color = PinnedAdminValues::IsPinned(path) ? kYellow : kNormalTextColor;
}

/// They leave their layout at once, and the scene at the end of the frame.
void RemoveChildren(SceneObject* parent) {
    for (SceneObject* child : std::vector(parent->Children())) child->SetActive(false);
    parent->DestroyChildren();
}

}  // namespace

void TavixAdminPanel::OnCreate() {
    inputScrollView->SetActive(false);
    BuildGroupList();
    Layout::Rebuild(Object());
    buttonScrollRect->SetNormalizedPosition(Anchor::kTop);
    Context::OnContextChange() += {this, &TavixAdminPanel::OnContextChange};
}

void TavixAdminPanel::OnEnable() {
    if (inputScrollView->IsActiveSelf()) RefreshValues();
}

void TavixAdminPanel::OnDestroy() { Context::OnContextChange() -= {this, &TavixAdminPanel::OnContextChange}; }

void TavixAdminPanel::OnContextChange(Context*) {
    CloseValuePage();
    RemoveChildren(buttonPanel);
    BuildGroupList();
}

void TavixAdminPanel::BuildGroupList() {
    OrderedMap<std::string, bool> groups;
    for (const auto& [member, data] : AdminValueRegistry::MemberData()) groups[GroupOf(data.Path)] = true;
    for (const auto& [path, data] : AdminMethodRegistry::MethodData()) groups[GroupOf(path)] = true;
    for (const auto& [group, unused] : groups) {
        const Node button = Templates::Instantiate(kGroupButtonTemplate, buttonPanel);
        button->name = button->GetComponentInChildren<Label>(true)->text = group;
        button.OnClick({this, [this, group] { ShowValuePage(group); }});
    }
}

void TavixAdminPanel::ShowValuePage(const std::string& group) {
    title->text = _selectedPath = group;
    inputScrollView->SetActive(true);
    for (const auto& [member, data] : OrderedMap(AdminValueRegistry::MemberData())) {
        if (!data.Path.starts_with(group + "/")) continue;
        const std::string name = data.Path.substr(group.size() + 1);
        if (!_fields.contains(name)) AddValueRow(member, name);
    }
    for (const auto& [path, data] : OrderedMap(AdminMethodRegistry::MethodData())) {
        if (GroupOf(path) == group) AddMethodButton(path);
    }
    ArrangeValuePage();
    backButton->onClick.Clear();
    backButton->onClick += {this, &TavixAdminPanel::CloseValuePage};
}

void TavixAdminPanel::CloseValuePage() {
    // Emptied first, because an input that is being edited writes when it is switched off.
    _fields.clear();
    RemoveChildren(inputGrid);
    RemoveChildren(methodGrid);
    inputScrollView->SetActive(false);
}

void TavixAdminPanel::AddValueRow(AdminValueRegistry::Member member, const std::string& name) {
    ValueRow* row = ValueRow::Create(member, name, inputGrid);
    _fields[name] = row;
    row->Bind(member, {this, [this, name] { RefreshValues(name); }});
    row->Show();

    const std::string path = _selectedPath + "/" + name;
    ShowPin(*row, path);
    auto* pin = row->Object()->AddComponent<Button>();
    pin->targetGraphic = row->label;
    pin->onClick += {row, [=] {
                         if (PinnedAdminValues::IsPinned(path)) {
                             PinnedAdminValues::RemovePinnedField(path);
                         } else {
                             PinnedAdminValues::AddPinnedField(member, path, *row, AdminPinPosition::None);
                         }
                         ShowPin(*row, path);
                     }};
}

void TavixAdminPanel::AddMethodButton(const std::string& path) {
    Button* button = CreateMethodButton(path, methodGrid);
    auto* hold = button->Object()->AddComponent<HoldTimer>();
    ShowPin(*button, path);
    const auto tapped = [=, this] {
        if (!std::exchange(hold->isButtonHeldTooLong, false)) {
            AdminMethodRegistry::CallMethod(path);
            return RefreshValues();
        }
        if (PinnedAdminValues::IsPinned(path)) {
            PinnedAdminValues::RemovePinnedButton(path);
        } else {
            PinnedAdminValues::AddPinnedButton(path, AdminPinPosition::None);
        }
        ShowPin(*button, path);
    };
    button->onClick += {this, tapped};
}

void TavixAdminPanel::ArrangeValuePage() {
    Layout::Rebuild(inputScrollView);
    const float top = backButton->Object()->LocalPosition().y - backButton->Object()->Size().y;
    const float valuesHeight = inputGrid->Size().y;
    const float methodsHeight = methodGrid->Size().y;
    inputGrid->anchoredPosition.y = top - kValuesGap - valuesHeight / 2;
    methodGrid->anchoredPosition.y = top - valuesHeight - kMethodsGap - methodsHeight / 2;
    inputPanel->sizeDelta.y = std::abs(methodGrid->anchoredPosition.y) + methodsHeight / 2 + kBottomGap;
}

void TavixAdminPanel::RefreshValues(const std::string& exceptName) {
    PinnedAdminValues::RefreshPinnedFields();
    for (const auto& [name, row] : _fields) {
        if (name != exceptName && AdminValueRegistry::GetMemberByPath(_selectedPath + "/" + name)) row->Show();
    }
}

void AdminEmptyChecker::OnCreate() {
    Context::OnContextChange() += {this, &AdminEmptyChecker::Check};
    Check(nullptr);
}

void AdminEmptyChecker::OnDestroy() { Context::OnContextChange() -= {this, &AdminEmptyChecker::Check}; }

void AdminEmptyChecker::Check(Context*) {
    Object()->SetActive(!AdminValueRegistry::MemberData().empty() || !AdminMethodRegistry::MethodData().empty());
    if (!tvPanel || !tvPanel->IsActiveSelf()) return;
    mainPanel->SetActive(true);
    tvPanel->SetActive(false);
    tvButton->targetGraphic->color = kInactiveColor;
}

}  // namespace Kleb::Tavix::Admin
