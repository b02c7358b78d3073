/*
 * Keeps a table of overridden remote values and the page that edits it. An edit goes from the
 * input field through Override into the shared table, then to the list of rows, and is saved as
 * one string through SuperUser; ParseCustomRemoteConfigParams reads that string back. The static
 * methods also work on the table from outside the page, and those that touch the page check
 * Instance first. The rows are derived from the table, so a change to its keys has to be followed
 * by SyncRows.
 */
#include "brenic/admin/panels/remote_config_panel.h"

#include <algorithm>
#include <map>

#include "brenic/admin/super_user.h"
#include "brenic/core/config/ui_elements.h"
#include "brenic/core/log.h"
#include "brenic/data/remote_config/base_remote_config_manager.h"
#include "brenic/data/remote_config/rc.h"
#include "engine/scene/scenes.h"

namespace Kleb::Brenic::Admin {
namespace {

using namespace GameData::Internal;
using Core::Log;
using GameData::RemoteConfigManager;
using Keys = std::vector<std::string>;

constexpr std::string_view kFrameworkPrefix = "BRX_";

struct Overrides {
    ValueTable values;
};

/// Sets the override only when it differs from what the key reads without one.
void StoreOverride(const std::string& key, const std::string& value) {
    ValueTable& overrides = RemoteConfigPanel::ModifiedParametersDict();
    // The old override must go first, because the look-up below would return it. Say the remote
    // value is 5 and the override 7: setting 5 erases 7, reads 5 and stores nothing, whereas
    // without the erase it would read 7 and store 5. The arguments must not refer to strings
    // inside the table, since this line would destroy them.
    overrides.erase(key);
    if (RemoteConfigManager::GetStringValue(key) != value) overrides[key] = value;
}

/// The catalogue's keys under their titles, in the order in which they are listed.
std::vector<std::pair<std::string, Keys>> GroupKeys(bool withFramework, bool withUnused) {
    Keys framework;
    Keys unused;
    // The flag in the key puts "Others" last, since false sorts before true: Ads, Shop, Others.
    std::map<std::pair<bool, std::string>, Keys> categories;
    for (const GameData::RCInternal& entry : GameData::RC::All()) {
        const std::string key = entry.ToText();
        // The test for unused comes first, so an unused framework key lands among the unused ones.
        // A category is created just when a key falls into it, so no category is empty.
        const std::string category(entry.GetCategory());
        (!entry.IsUsed()                     ? unused
         : key.starts_with(kFrameworkPrefix) ? framework
                                             : categories[{category == "Others", category}])
            .push_back(key);
    }
    std::vector<std::pair<std::string, Keys>> groups;
    if (withFramework) groups.emplace_back("BRENIC", framework);
    for (const auto& [category, keys] : categories) {
        // Keys in use but filed as "Obsolete" are left out of the list, whatever the two flags
        // say.
        if (category.second != "Obsolete") groups.emplace_back(category.second, keys);
    }
    if (withUnused) groups.emplace_back("UNUSED", unused);
    for (auto& [title, keys] : groups) std::ranges::sort(keys, {}, [](const std::string& key) { return ToLower(key); });
    return groups;
}

}  // namespace

void ModifiedRCValue::Create(const std::string& name, Delegate<ModifiedRCValue&> onSelect,
                             Delegate<ModifiedRCValue&> onDelete) {
    key = text->text = name;
    // The handlers hold copies of the delegates, because they run long after the parameters are
    // gone.
    selectButton->onClick += {this, [=, this] { onSelect(*this); }};
    deleteButton->onClick += {this, [=, this] { onDelete(*this); }};
}

ValueTable& RemoteConfigPanel::ModifiedParametersDict() { return Static<Overrides>().values; }

void RemoteConfigPanel::ParseCustomRemoteConfigParams() {
    try {
        // Stored entries that now equal the remote value are dropped by StoreOverride. If the text
        // cannot be read, the exception comes before the first entry and the table stays as it
        // was.
        for (const auto& [key, value] : DeserializeValues(SuperUser::GetModifiedRemoteConfigString()))
            StoreOverride(key, value);
    } catch (const std::invalid_argument& error) {
        Log::Error(Core::Tag::DATA, "The stored overrides are unreadable: " + Describe(error));
    }
    if (Instance()) Instance()->SyncRows();
}

void RemoteConfigPanel::SaveRemotePanelValues() {
    SuperUser::SetModifiedRemoteConfigString(SerializeValues(ModifiedParametersDict()));
}

void RemoteConfigPanel::AddUpdatedParameter(const std::string& key, const std::string& value) {
    if (!Instance()) {
        // The page may not have been created yet, so it is looked up under the admin panel and set
        // up by hand. Without a page the value is logged as refused and not stored.
        auto* page = Core::UIElements::AdminPanel()->GetComponentInChildren<RemoteConfigPanel>(true);
        if (!page) return Log::Error(Core::Tag::DATA, "Couldn't add custom remote value, super user is not active");
        page->ConstructRemoteConfigPanel();
    }
    Instance()->Override(key, value);
    Instance()->ShowValueOf(key);
}

void RemoteConfigPanel::RemoveUpdatedParameter(const std::string& key) {
    // A key without an override ends here, so nothing is saved or redrawn for it.
    if (!ModifiedParametersDict().erase(key)) return;
    SaveRemotePanelValues();
    if (!Instance()) return;
    Instance()->SyncRows();
    Instance()->ShowValueOf(key);
}

void RemoteConfigPanel::OnCreate() {
    // AddUpdatedParameter may have set the page up already; a second pass would add the listeners
    // twice.
    if (!Instance()) ConstructRemoteConfigPanel();
}

void RemoteConfigPanel::ConstructRemoteConfigPanel() {
    SetInstance(this);
    SyncRows();
    RefreshDropdown();
    parametersDropdown->onValueChanged += {this, &RemoteConfigPanel::DropdownValueChanged};
    valueInputField->onEndEdit += {this, &RemoteConfigPanel::InputFieldValueChanged};
}

void RemoteConfigPanel::RefreshDropdown() {
    auto& options = parametersDropdown->options;
    options.clear();
    parametersDropdown->headings.clear();
    for (const auto& [title, keys] : GroupKeys(_showBrenicParams, _showUnusedParams)) {
        // Records where each title stands among the options. A group of two keys followed by
        // another gives title, key, key, title, so the headings are 0 and 3.
        parametersDropdown->headings.push_back(static_cast<int>(options.size()));
        options.push_back(title);
        options.insert(options.end(), keys.begin(), keys.end());
    }
    // Option 0 is a title, so the selection starts at 1. The field is then filled by a direct call
    // to the handler.
    parametersDropdown->SetValue(1, false);
    DropdownValueChanged(1);
}

void RemoteConfigPanel::DropdownValueChanged(int) { ShowValueOf(parametersDropdown->SelectedText()); }

void RemoteConfigPanel::ShowValueOf(const std::string& key) {
    // The field belongs to the selected key; showing another key's value there would make the next
    // edit store it under the wrong name.
    if (key != parametersDropdown->SelectedText()) return;
    valueInputField->SetText(BrenicJson::Prettify(RemoteConfigManager::GetStringValue(key, "")), false);
}

void RemoteConfigPanel::InputFieldValueChanged(const std::string& text) {
    // Undoes the layout that ShowValueOf adds for reading, so that it does not end up in the
    // stored value.
    Override(parametersDropdown->SelectedText(), BrenicJson::Uglify(text));
}

void RemoteConfigPanel::Override(const std::string& key, const std::string& value) {
    // The separator inside a value would corrupt the saved string, so such a value is refused
    // before the table changes and the field returns to the current one.
    if (Contains(value, KEY_VALUE_SEPARATOR)) {
        Log::Error(Core::Tag::DATA, Format("The value for {} cannot be stored: it holds {}", key, KEY_VALUE_SEPARATOR));
        return ShowValueOf(key);
    }
    StoreOverride(key, value);
    SyncRows();
    SaveRemotePanelValues();
}

void RemoteConfigPanel::SyncRows() {
    const ValueTable& overrides = ModifiedParametersDict();
    // Rows whose key has left the table go first, along with their scene objects. Rows that remain
    // are kept as they are, since they show the key and not its value.
    std::erase_if(_modifiedValuesList, [&](const Ref<ModifiedRCValue>& row) {
        if (!overrides.contains(row->key)) row->Object()->Destroy();
        return !overrides.contains(row->key);
    });
    for (const auto& [key, value] : overrides) {
        if (std::ranges::any_of(_modifiedValuesList, [&](const auto& row) { return row->key == key; })) continue;
        auto* row = Templates::Instantiate(ModifiedRCValue::kTemplateName, modifiedValuesContainer)
                        ->RequireComponent<ModifiedRCValue>();
        row->Create(key, {this, &RemoteConfigPanel::SelectModifiedValue},
                    {this, &RemoteConfigPanel::RemoveModifiedValue});
        _modifiedValuesList.emplace_back(row);
    }
}

void RemoteConfigPanel::SelectModifiedValue(ModifiedRCValue& row) {
    // A hidden framework key is not among the options, so the list is expanded through its button
    // first. That refills the dropdown and resets its selection, which is why the search comes
    // afterwards.
    if (row.key.starts_with(kFrameworkPrefix) && !_showBrenicParams) brenicParamsButton->onClick();
    const auto& options = parametersDropdown->options;
    const auto option = std::ranges::find(options, row.key);
    if (option != options.end()) parametersDropdown->SetValue(static_cast<int>(option - options.begin()));
}

void RemoteConfigPanel::ResetAll() {
    // Walks a copy, because each removal erases from the table itself.
    for (const auto& [key, value] : ValueTable(ModifiedParametersDict())) RemoveUpdatedParameter(key);
    SaveRemotePanelValues();
}

void RemoteConfigPanel::SetDefaults() {
    // The old overrides go first. Override then keeps a shipped value just where it differs from
    // the remote one: shipped 5 against remote 7 is pinned, 5 against 5 is not.
    ResetAll();
    const BaseRemoteConfigManager& manager = BaseRemoteConfigManager::Instance();
    for (const auto& [key, shipped] : manager.Defaults()) {
        // Pinning the shipped admin code would log this very device out.
        if (key != GameData::RC::BRX_admin_key.ToText()) Override(key, manager.GetConditionalValue(shipped));
    }
    ShowValueOf(parametersDropdown->SelectedText());
}

void RemoteConfigPanel::Fetch() {
    RemoteConfigManager::Fetch();
    RemoteConfigManager::AddFetchListener(Action(this, &RemoteConfigPanel::RecheckOverrides));
}

void RemoteConfigPanel::RecheckOverrides() {
    // A fetch may have brought the very value that was pinned, and storing it again drops such an
    // override. The loop needs a copy because Override erases and reinserts entries.
    for (const auto& [key, value] : ValueTable(ModifiedParametersDict())) Override(key, value);
    SaveRemotePanelValues();
}

void RemoteConfigPanel::SwitchBrenicParams() {
    _showBrenicParams = !_showBrenicParams;
    // The label names what the next click will do, not the current state.
    brenicParamsVisibilityText->text = _showBrenicParams ? "HIDE" : "SHOW";
    RefreshDropdown();
}

void RemoteConfigPanel::SwitchUnusedParams() {
    _showUnusedParams = !_showUnusedParams;
    unusedParamsVisibilityText->text = _showUnusedParams ? "HIDE" : "SHOW";
    RefreshDropdown();
}

}  // namespace Kleb::Brenic::Admin
