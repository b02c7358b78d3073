#pragma once

#include "brenic/data/remote_config/value_table.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"

namespace Kleb::Brenic::Admin {

/// One row of the list of overridden keys.
class ModifiedRCValue : public Component {
public:
    static constexpr const char* kTemplateName = "ModifiedRCValue";

    std::string key;
    Ref<Label> text;
    Ref<Button> selectButton;
    Ref<Button> deleteButton;

    void Create(const std::string& name, Delegate<ModifiedRCValue&> onSelect, Delegate<ModifiedRCValue&> onDelete);
};

/// The admin's overrides of remote values, and the page that edits them. An override holds for every later look-up and
/// across restarts; one that equals the remote value is no override, and is dropped.
class RemoteConfigPanel : public Component, public SingleInstance<RemoteConfigPanel> {
public:
    Ref<Dropdown> parametersDropdown;
    Ref<InputField> valueInputField;
    Ref<SceneObject> modifiedValuesContainer;
    Ref<Button> brenicParamsButton;
    Ref<Label> brenicParamsVisibilityText;
    Ref<Label> unusedParamsVisibilityText;

    /// What every look-up of a remote value asks first.
    static GameData::Internal::ValueTable& ModifiedParametersDict();
    static void ParseCustomRemoteConfigParams();
    static void SaveRemotePanelValues();
    static void AddUpdatedParameter(const std::string& key, const std::string& value);
    static void RemoveUpdatedParameter(const std::string& key);

    void Fetch();
    /// Pins every key that the server has changed back to its shipped value.
    void SetDefaults();
    void ResetAll();
    void SwitchBrenicParams();
    void SwitchUnusedParams();

protected:
    void OnCreate() override;

private:
    void ConstructRemoteConfigPanel();
    void RefreshDropdown();
    void DropdownValueChanged(int index);
    void InputFieldValueChanged(const std::string& text);
    void SelectModifiedValue(ModifiedRCValue& row);
    void RemoveModifiedValue(ModifiedRCValue& row) { RemoveUpdatedParameter(std::string(row.key)); }
    void RecheckOverrides();
    /// Makes the value the key's override unless it is the remote value, keeps the rows in step, and saves.
    void Override(const std::string& key, const std::string& value);
    void SyncRows();
    void ShowValueOf(const std::string& key);

    std::vector<Ref<ModifiedRCValue>> _modifiedValuesList;
    bool _showBrenicParams = false;
    bool _showUnusedParams = false;
};

}  // namespace Kleb::Brenic::Admin
