#pragma once

#include "engine/core/delegate.h"
#include "plix/ui/ui_names.h"

namespace Plix {

/// An overlay that opens one canvas over the menu. The UI manager makes one for each request; it keeps no state.
class UIPanel {
public:
    UIPanel(PanelName panelName, CanvasName canvasName) : _panelName(panelName), _canvasName(canvasName) {}
    virtual ~UIPanel() = default;

    void Open(Action onCurrentPanelOpened);
    void Close(Action onCurrentPanelClosed);

protected:
    virtual void OnOpenStart() = 0;
    virtual void OnCloseStart() = 0;

private:
    PanelName _panelName;
    CanvasName _canvasName;
};

}  // namespace Plix
