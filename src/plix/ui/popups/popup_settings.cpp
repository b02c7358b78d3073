/*
 * Adapts the settings popup to where it is opened, anew on each opening. The active menu and the
 * platform give one of three states, which sets the panel's height, the place of the version
 * number and the buttons on offer.
 */
#include "plix/ui/popups/popup_settings.h"

#include "plix/services/platform_detect.h"
#include "plix/ui/ui_manager.h"

namespace Plix {
namespace {

constexpr float kShortPanel = 1260;
constexpr float kTallPanel = 1390;

// The menu is asked first, so the platform counts on the main menu alone; any platform but iOS is
// treated as Android there.
SettingsState DecideState() {
    if (UIManager::Instance()->activeMenu != MenuName::Main) return SettingsState::Gameplay;
    return PlatformDetect::IsIOS() ? SettingsState::MainMenuIOS : SettingsState::MainMenuAndroid;
}

}  // namespace

void PopupSettings::OnOpenStart() {
    const SettingsState state = DecideState();
    const bool isPlay = state == SettingsState::Gameplay;
    panelOutline->sizeDelta.y = state == SettingsState::MainMenuAndroid ? kShortPanel : kTallPanel;
    // Both labels get the text, and the state decides which one is seen.
    versionNumberRight->text = versionNumberMiddle->text = "v" + Device::Get().version;
    versionNumberRight->Object()->SetActive(!isPlay);
    versionNumberMiddle->Object()->SetActive(isPlay);
    for (const ButtonName name : {ButtonName::PrivacyPolicy, ButtonName::Language}) {
        buttons.at(name)->Object()->SetActive(!isPlay);
    }
    for (const ButtonName name : {ButtonName::Home, ButtonName::Continue})
        buttons.at(name)->Object()->SetActive(isPlay);
}

}  // namespace Plix
