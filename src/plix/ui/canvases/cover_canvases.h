#pragma once

#include "plix/ui/base/ui_canvas.h"
#include "plix/ui/base/ui_panel.h"

// The canvases that cover the whole screen.
namespace Plix {

/// Dims the screen behind a popup; a tap on it closes the popup.
class CanvasBackgroundClosable : public UICanvas {
protected:
    void EarlyInit() override { SetCanvasIdentity(CanvasName::BackgroundClosable); }
};

class CanvasBackgroundUnclosable : public UICanvas {
protected:
    void EarlyInit() override { SetCanvasIdentity(CanvasName::BackgroundUnclosable); }
};

/// Hides the level, and is the backdrop of the main menu. It is up from the start, and outlasts changes of menu.
class CanvasTransition : public UICanvas {
protected:
    void EarlyInit() override { SetCanvasIdentity(CanvasName::Transition); }
    void LateInit() override { TransitionOf(UIElementName::Background)->EnterInstant(); }
};

class TransitionPanel : public UIPanel {
public:
    TransitionPanel() : UIPanel(PanelName::Transition, CanvasName::Transition) {}

protected:
    void OnOpenStart() override {}
    void OnCloseStart() override {}
};

}  // namespace Plix
