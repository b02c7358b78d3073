#pragma once

#include "plix/ui/base/ui_button.h"

// The two camera buttons of the bottom bar. They share a place, and the ZoomHandler shows one or the other.
namespace Plix {

/// Zooms out to the whole picture. The level's zoom time runs while it shows.
class ButtonFitToScreen : public NamedButton<ButtonName::FitToScreen> {
public:
    bool isShown = false;

    void Show();
    void Hide();
    void ResetShown() { isShown = false; }

    void OnClick() override;
};

/// Starts the tour of the picture.
class ButtonScan : public NamedButton<ButtonName::Scan> {
public:
    bool isShown = false;

    void Show();
    void Hide();
    void ResetShown() { isShown = true; }

    void OnClick() override;
};

}  // namespace Plix
