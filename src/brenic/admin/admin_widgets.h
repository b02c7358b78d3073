#pragma once

#include "brenic/brenic.h"
#include "engine/ui/selectable.h"

// Small parts that an admin page or a test scene may use.
namespace Kleb::Brenic::Admin {

/// Colours the image beside it for a switch that is first asked to change, and then confirmed or cancelled.
class ToggleButton : public Component {
public:
    enum class ButtonState { Disabled = 0, Pending = 1, Enabled = 2 };
    /// The colour to give the image at first.
    static constexpr Color kEnabledColor{0.569f, 0.569f, 0.569f, 1};

    /// Asks for the change, or takes the question back.
    void ChangeStateOfButtonUI();
    /// Confirms it.
    void ChangeState();
    ButtonState CurrentState() const { return _currentState; }

private:
    void Enter(ButtonState state);

    ButtonState _currentState = ButtonState::Enabled;
    ButtonState _tempState = ButtonState::Enabled;
};

/// The strip along the top of the screen that shows in admin mode.
class HeaderArea : public Component, public SingleInstance<HeaderArea> {
public:
    /// Gives the copy.
    static SceneObject* AddItem(const SceneObject& item) { return item.Clone(Instance()->Object()); }

protected:
    void OnCreate() override { SetInstance(this); }
};

/// Loads a scene when a button is clicked.
class TestSceneChange : public Component {
public:
    Ref<Button> changeSceneButton;
    std::string sceneToLoad = "Test";

protected:
    void OnCreate() override;
};

/// Loads a scene by name. An unknown one is a logged error.
void LoadSceneOrComplain(const std::string& name);

}  // namespace Kleb::Brenic::Admin
