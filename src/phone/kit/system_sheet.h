#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "phone/phone.h"

namespace Phone {

struct SheetButton {
    /// The name of its scene object, by which a script taps it.
    std::string name;
    std::string label;
    /// Runs on the main thread, after the sheet has closed.
    Action onPress;
};

/// What the operating system, a store or an SDK asks the player.
struct Sheet {
    enum class Style { Dialog, Bottom };

    /// The name of its scene object.
    std::string name;
    std::string title;
    /// Rich text; a tapped link is opened like any other address.
    std::string message;
    /// The first is the one that stands out.
    std::vector<SheetButton> buttons;
    Style style = Style::Dialog;
    /// The back key closes a sheet that has this, and is swallowed by one that has not.
    Action onBack;
    /// A sheet of another activity pauses the application; any other only takes the focus.
    bool pausesApplication = false;
    /// Adds a text box named "TextBox", and hears of every edit.
    Delegate<const std::string&> onTextChanged;
    /// May add rows of its own to the column, between the message and the buttons.
    Delegate<SceneObject*> buildContent;
};

/// Draws a Sheet above everything that the application draws, and takes all input until it closes. Main thread only.
class SystemSheet : public Component {
public:
    /// Above every canvas of the application. Full-screen stand-ins, such as advertisements, go just below it.
    static constexpr int kSortingOrder = 32000;

    static Ref<SystemSheet> Show(Sheet sheet);
    explicit SystemSheet(Sheet sheet) : _sheet(std::move(sheet)) {}

    /// Without running any action.
    void Close();
    void SetButtonEnabled(const std::string& name, bool enabled);
    void SetText(const std::string& text);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Build();
    void CloseWith(Action action);

    Sheet _sheet;
};

}  // namespace Phone
