#pragma once

#include "engine/ui/label.h"
#include "plix/ui/base/ui_popup.h"

namespace Plix {

enum class SettingsState { MainMenuAndroid = 0, MainMenuIOS = 1, Gameplay = 2 };

/// The player's switches. On the main menu it also leads to the language and the privacy policy; elsewhere it offers
/// to go on or to go home.
class PopupSettings : public UIPopup {
public:
    Ref<SceneObject> panelOutline;
    Ref<Label> versionNumberRight;
    Ref<Label> versionNumberMiddle;

protected:
    void EarlyInit() override { SetPopupIdentity(PopupName::Settings, CanvasName::BackgroundClosable); }
    void OnOpenStart() override;
};

}  // namespace Plix
