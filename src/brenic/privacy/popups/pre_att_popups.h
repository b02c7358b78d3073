#pragma once

#include "brenic/privacy/popups/popup_tools.h"
#include "engine/runtime/device.h"

// The popups that prepare the user for the system's tracking prompt.
namespace Kleb::Brenic::Privacy {

class IPreATTPopup {
public:
    virtual ~IPreATTPopup() = default;
    /// What the popup calls when the user goes on.
    const Action& PopupCallback() const { return _popupCallback; }
    virtual void SetPopupCallback(Action callback) { _popupCallback = std::move(callback); }

private:
    Action _popupCallback;
};

class DefaultATTPopup : public Component, public IPreATTPopup {
public:
    DefaultATTPopup(Button* continueButton, AudioSource* clickSound)
        : _continueButton(continueButton), _clickSound(clickSound) {}

protected:
    void OnStart() override;

private:
    Ref<Button> _continueButton;
    Ref<AudioSource> _clickSound;
};

/// Shows nothing, so that the prompt follows at once.
class PreATTEmptyPopup : public Component, public IPreATTPopup {
public:
    void SetPopupCallback(Action callback) override;
};

/// Shows one of the system's own dialogs, with a link to the privacy policy.
class PreATTNativePopup : public Component, public IPreATTPopup {
protected:
    void OnStart() override;

private:
    void ShowDialog();
};

/// Spreads the rows of its object's column over the height that a tall screen has to spare.
class PreATTContentSizeFitter : public Component {
public:
    static constexpr float DEFAULT_SPACING = 15;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Apply(ScreenOrientation, Vec2 screenSize);
};

}  // namespace Kleb::Brenic::Privacy
