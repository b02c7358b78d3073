/*
 * Runs the three-state switch and the loading of scenes by name. A ToggleButton remembers in
 * _tempState the state it had before it became Pending, so that a cancel can return to it and a
 * confirmation can flip it.
 */
#include "brenic/admin/admin_widgets.h"

#include "engine/scene/scenes.h"

namespace Kleb::Brenic::Admin {
namespace {

constexpr Color kPendingColor{0.603f, 0.502f, 0.49f, 1};
constexpr Color kDisabledColor{0.636f, 0.44f, 0.426f, 1};

}  // namespace

void ToggleButton::ChangeStateOfButtonUI() {
    // A second call while Pending is the cancel: it restores the saved state.
    if (_currentState == ButtonState::Pending) return Enter(_tempState);
    _tempState = _currentState;
    Enter(ButtonState::Pending);
}

void ToggleButton::ChangeState() {
    // The flip starts from the saved state, not the current one, which is normally Pending by now.
    Enter(_tempState == ButtonState::Disabled ? ButtonState::Enabled : ButtonState::Disabled);
}

void ToggleButton::Enter(ButtonState state) {
    _currentState = state;
    Object()->RequireComponent<Image>()->color = state == ButtonState::Pending   ? kPendingColor
                                                 : state == ButtonState::Enabled ? kEnabledColor
                                                                                 : kDisabledColor;
}

void TestSceneChange::OnCreate() {
    changeSceneButton->onClick += {this, [this] { LoadSceneOrComplain(sceneToLoad); }};
}

void LoadSceneOrComplain(const std::string& name) {
    // Checking first turns a mistyped name into a message and leaves the current scene running.
    if (!Scenes::Exists(name)) return Console::LogError("There is no scene \"" + name + "\" to load");
    Scenes::Load(name);
}

}  // namespace Kleb::Brenic::Admin
