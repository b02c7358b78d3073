#include "tavix/admin/value_row.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/scene/scenes.h"
#include "tavix/admin/admin_templates.h"

namespace Kleb::Tavix::Admin {
namespace {

using Kind = AdminValueAttribute::Kind;

constexpr Color kHighlightedColor{0.9f, 0.9f, 0.9f, 1};
constexpr Color kDisabledColor{0.5f, 0.5f, 0.5f, 1};
constexpr Vec2 kInputRowSize{800, 400};

const char* TemplateFor(const AdminValueAttribute& member) {
    if (member.Choices || member.kind == Kind::Enumeration) return kDropdownRowTemplate;
    return member.kind == Kind::Bool ? kBoolRowTemplate : kInputRowTemplate;
}

}  // namespace

void AdminBoolMultiselect::SetButtons(bool value) const {
    trueButton->targetGraphic->color = value ? kHighlightedColor : kDisabledColor;
    falseButton->targetGraphic->color = value ? kDisabledColor : kHighlightedColor;
}

ValueRow* ValueRow::Create(AdminValueRegistry::Member member, const std::string& name, SceneObject* parent) {
    auto* row = Templates::Instantiate(TemplateFor(*member), parent)->RequireComponent<ValueRow>();
    row->Object()->name = row->label->text = name;
    if (row->dropdown) row->dropdown->options = member->Choices.value_or(member->enumerationNames);
    if (row->input) {
        row->Object()->sizeDelta = kInputRowSize;
        row->input->wholeNumbers = member->kind == Kind::Integer;
    }
    return row;
}

void ValueRow::Bind(AdminValueRegistry::Member member, const Action& written) {
    _member = member;
    const auto write = [this, written](const std::string& text) {
        AdminValueRegistry::TrySetValue(_member, text);
        if (pair.trueButton) pair.SetButtons(text == ToText(true));
        written();
    };
    if (input) input->onEndEdit += {this, write};
    if (dropdown) dropdown->onValueChanged += {this, [this, write](int) { write(dropdown->SelectedText()); }};
    if (pair.trueButton) {
        pair.trueButton->onClick += {this, [write] { write(ToText(true)); }};
        pair.falseButton->onClick += {this, [write] { write(ToText(false)); }};
    }
}

void ValueRow::Show(bool keepUnknown) {
    const std::string text = AdminValueRegistry::GetInstance(_member).value_or("");
    if (input) input->SetText(text, false);
    if (pair.trueButton) pair.SetButtons(text == ToText(true));
    if (!dropdown) return;
    const auto option = std::ranges::find(dropdown->options, text);
    if (option != dropdown->options.end()) {
        dropdown->SetValue(static_cast<int>(option - dropdown->options.begin()), false);
    } else if (!keepUnknown) {
        dropdown->SetValue(0, false);
    }
}

}  // namespace Kleb::Tavix::Admin
