/*
 * Opens the settings, language and privacy pages and flips the saved switches for sound, music and
 * haptics. A switch takes its look from the saved value, so each press saves first, lets the
 * handler respond and then redraws through Reset.
 */
#include "plix/ui/buttons/settings_buttons.h"

#include "engine/runtime/device.h"
#include "platform/deployment.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/services/media/audio_handler.h"
#include "plix/services/media/haptic_handler.h"
#include "plix/ui/ui_manager.h"

namespace Plix {
namespace {

SwitchState StateOf(const SavedBool& setting) { return setting() ? SwitchState::On : SwitchState::Off; }

void Flip(const SavedBool& setting) { setting.Set(!setting()); }

}  // namespace

void ButtonSettingsOpen::EarlyInit() {
    NamedButton::EarlyInit();
    // Remembers the position as built, before anything moves the button.
    defaultPosition = Object()->anchoredPosition;
}

void ButtonSettingsOpen::OnClick() { UIManager::Instance()->OpenPopup(PopupName::Settings); }

void ButtonSettingsSound::Reset() { SetSwitchStateView(StateOf(UserData::Sound)); }

void ButtonSettingsSound::OnClick() {
    Flip(UserData::Sound);
    // Comes after the flip, so the click is requested with the new setting already saved.
    AudioHandler::Instance()->PlaySound(SoundName::ButtonClick);
    Reset();
}

void ButtonSettingsMusic::Reset() { SetSwitchStateView(StateOf(UserData::Music)); }

void ButtonSettingsMusic::OnClick() {
    Flip(UserData::Music);
    AudioHandler::Instance()->ToggleMusic();
    Reset();
}

void ButtonSettingsHaptic::Reset() { SetSwitchStateView(StateOf(UserData::Haptic)); }

void ButtonSettingsHaptic::OnClick() {
    Flip(UserData::Haptic);
    // Also follows the flip, so the handler is called under the new setting.
    HapticHandler::Instance()->Vibrate(HapticReason::FindHO);
    Reset();
}

void ButtonLanguage::OnClick() { UIManager::Instance()->OpenPopup(PopupName::Language); }

void ButtonPrivacyPolicy::OnClick() { Device::Get().openUrl(Platform::Deployment::Get().privacyPolicyUrl); }

}  // namespace Plix
