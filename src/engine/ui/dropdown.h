#pragma once

#include "engine/ui/label.h"
#include "engine/ui/selectable.h"

namespace Engine {

/// One choice out of a list that opens over everything when it is tapped.
class Dropdown : public Selectable {
public:
    Event<int> onValueChanged;
    std::vector<std::string> options;
    /// The positions of the options that only title a group, and cannot be chosen.
    std::vector<int> headings;
    /// Shows the chosen option.
    Ref<Label> caption;

    int Value() const { return _value; }
    /// "" when there are no options.
    std::string SelectedText() const;
    void SetValue(int index, bool notify = true);

    void OnPointerClick(const PointerEvent&) override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    void BuildList(SceneObject* root);
    void AddOption(SceneObject* list, int index);
    void CloseList();

    int _value = 0;
    Ref<SceneObject> _list;
};

}  // namespace Engine
