#pragma once

#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "tavix/admin/admin_registries.h"

namespace Kleb::Tavix::Admin {

/// Two buttons that edit a bool; the one for the current value is the brighter.
class AdminBoolMultiselect {
public:
    AdminBoolMultiselect() = default;
    AdminBoolMultiselect(Button* whenTrue, Button* whenFalse) : trueButton(whenTrue), falseButton(whenFalse) {}
    AdminBoolMultiselect(Button* whenTrue, Button* whenFalse, bool value) : AdminBoolMultiselect(whenTrue, whenFalse) {
        SetButtons(value);
    }

    void TrueButtonAction() const { SetButtons(true); }
    void FalseButtonAction() const { SetButtons(false); }
    void SetButtons(bool value) const;

    Ref<Button> trueButton;
    Ref<Button> falseButton;
};

/// The editor of one admin value: a label with a text input, a pair of buttons or a dropdown.
/// A clone looks the same, and does nothing until it is bound again.
class ValueRow : public Component {
public:
    Ref<Label> label;
    Ref<InputField> input;
    AdminBoolMultiselect pair;
    Ref<Dropdown> dropdown;

    /// Builds the row that suits the member, labelled with `name`.
    static ValueRow* Create(AdminValueRegistry::Member member, const std::string& name, SceneObject* parent);

    /// Makes the editor write to the member, and call `written` after each write.
    void Bind(AdminValueRegistry::Member member, const Action& written);
    /// Shows the member's value without writing. For a value that a dropdown lacks, it shows its first option or,
    /// with `keepUnknown`, stays as it is.
    void Show(bool keepUnknown = false);

private:
    AdminValueRegistry::Member _member = nullptr;
};

}  // namespace Kleb::Tavix::Admin
