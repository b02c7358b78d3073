#pragma once

#include "plix/ui/base/ui_button.h"
#include "plix/ui/widgets/settings_toggle.h"

// The button that opens the settings, and the switches and links in them.
namespace Plix {

class ButtonSettingsOpen : public NamedButton<ButtonName::OpenSettings> {
public:
    /// Where it was built; the top area moves it from there on tall screens.
    Vec2 defaultPosition{0};

    void EarlyInit() override;
    void OnClick() override;
};

class ButtonSettingsSound : public NamedButton<ButtonName::SettingsSound> {
public:
    void Reset() override;
    void OnClick() override;
};

class ButtonSettingsMusic : public NamedButton<ButtonName::SettingsMusic> {
public:
    void Reset() override;
    void OnClick() override;
};

class ButtonSettingsHaptic : public NamedButton<ButtonName::SettingsHaptic> {
public:
    void Reset() override;
    void OnClick() override;
};

/// A row of the settings that drives a sliding switch.
template <ButtonName kName>
class ToggleButton : public NamedButton<kName> {
public:
    Ref<SettingsToggle> settingsToggle;

    void Reset() override { settingsToggle->Reset(); }
    void OnClick() override { settingsToggle->Toggle(); }
};
using ButtonSettingsDarkMode = ToggleButton<ButtonName::SettingsDarkMode>;
using ButtonSettingsColorBlind = ToggleButton<ButtonName::SettingsColorBlind>;

class ButtonLanguage : public NamedButton<ButtonName::Language> {
public:
    void OnClick() override;
};

class ButtonPrivacyPolicy : public NamedButton<ButtonName::PrivacyPolicy> {
public:
    void OnClick() override;
};

}  // namespace Plix
