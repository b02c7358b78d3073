#pragma once

#include "plix/ui/base/ui_button.h"

// The buttons that leave a popup.
namespace Plix {

/// Closes the top popup. The back key presses it too.
class ButtonPopupClose : public NamedButton<ButtonName::PopupClose> {
public:
    void OnClick() override;
};

/// Closes the top popup.
class ButtonOkay : public NamedButton<ButtonName::Okay> {
public:
    void OnClick() override;
};

/// Closes all popups, which resumes a paused level.
class ButtonContinue : public NamedButton<ButtonName::Continue> {
public:
    void OnClick() override;
};

/// The dimmed screen around a popup. It closes all popups, unless a mission's reward is being claimed.
class ButtonClosableBackground : public NamedButton<ButtonName::ClosableBackground> {
public:
    void OnClick() override;
};

class ButtonRestart : public NamedButton<ButtonName::Restart> {
public:
    void OnClick() override;
};

/// To the main menu, from the settings.
class ButtonHome : public NamedButton<ButtonName::Home> {
public:
    void OnClick() override;
};

/// To the main menu, from a lost level.
class ButtonHomeOnlyText : public NamedButton<ButtonName::HomeOnlyText> {
public:
    void OnClick() override;
};

/// Switches to the levels that have just been released.
class ButtonLetsGo : public NamedButton<ButtonName::LetsGo> {
public:
    void OnClick() override;
};

/// Confirms the chosen stars.
class ButtonRate : public NamedButton<ButtonName::Rate> {
public:
    void OnClick() override;
};

}  // namespace Plix
