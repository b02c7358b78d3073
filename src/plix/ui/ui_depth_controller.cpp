/*
 * Turns the back key into a click on a button found among the child objects, so closing a popup or
 * opening the settings runs through that button's own handling.
 */
#include "plix/ui/ui_depth_controller.h"

#include "engine/input/input.h"
#include "plix/gameplay/game_manager.h"
#include "plix/ui/buttons/popup_buttons.h"
#include "plix/ui/buttons/settings_buttons.h"
#include "plix/ui/ui_manager.h"

namespace Plix {
namespace {

// Asked when no popup is open; a menu not listed here, such as None, ignores the key.
bool MayOpenSettings(const UIManager& ui) {
    switch (ui.activeMenu) {
        case MenuName::Main:
            return true;
        case MenuName::RegularGameplay:
            return GameManager::IsPlaying();
        case MenuName::RegularLevelEnd:
            return !ui.IsPanelOpen(PanelName::Rewards);
        default:
            return false;
    }
}

}  // namespace

void UIDepthController::Update() {
    if (!Input::WasKeyPressed(Input::kBackKey)) return;
    const UIManager& ui = *UIManager::Instance();
    UIButton* button = nullptr;
    // A popup without a close button swallows the key, since the settings are not tried behind it.
    if (ui.GetActivePopup() != PopupName::None) {
        button = Object()->GetComponentInChildren<ButtonPopupClose>();
    } else if (MayOpenSettings(ui)) {
        button = Object()->GetComponentInChildren<ButtonSettingsOpen>();
    }
    if (button) button->ExternalOnlyOnClick();
}

}  // namespace Plix
