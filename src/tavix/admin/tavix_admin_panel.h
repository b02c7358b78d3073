#pragma once

#include "engine/ui/scroll_view.h"
#include "tavix/admin/value_row.h"

namespace Kleb::Tavix::Admin {

/// The admin panel's page for this framework: a list of groups, and for each a page of its values and methods.
/// Tapping a value's label pins it; holding a method's button pins that.
class TavixAdminPanel : public Component {
public:
    /// The value page, its content, and the two grids in that.
    Ref<SceneObject> inputScrollView;
    Ref<SceneObject> inputPanel;
    Ref<SceneObject> inputGrid;
    Ref<SceneObject> methodGrid;
    /// The group list and the grid of its buttons.
    Ref<ScrollView> buttonScrollRect;
    Ref<SceneObject> buttonPanel;
    Ref<Button> backButton;
    Ref<Label> title;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnContextChange(Context*);
    void BuildGroupList();
    void ShowValuePage(const std::string& group);
    void CloseValuePage();
    void AddValueRow(AdminValueRegistry::Member member, const std::string& name);
    void AddMethodButton(const std::string& path);
    void ArrangeValuePage();
    void RefreshValues(const std::string& exceptName = "");

    std::string _selectedPath;
    OrderedMap<std::string, Ref<ValueRow>> _fields;
};

/// Sits on the page's tab button, and hides it while there is nothing to show.
class AdminEmptyChecker : public Component {
public:
    Ref<SceneObject> mainPanel;
    Ref<SceneObject> tvPanel;
    Ref<Selectable> tvButton;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Check(Context*);
};

}  // namespace Kleb::Tavix::Admin
