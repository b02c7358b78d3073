/*
 * Opens or closes one canvas and keeps the UI manager's list of active panels in step with it. The
 * callbacks copy the panel's name instead of holding the panel, so they still work after it is
 * gone.
 */
#include "plix/ui/base/ui_panel.h"

#include "engine/core/format.h"
#include "plix/services/log/logger.h"
#include "plix/ui/ui_manager.h"

namespace Plix {

void UIPanel::Open(Action onCurrentPanelOpened) {
    OnOpenStart();
    UIManager::Instance()->OpenCanvas(_canvasName, MenuName::None, {}, [name = _panelName, onCurrentPanelOpened] {
        UIManager::Instance()->AddActivePanel(name);
        // Registered before the caller is told, so the caller already finds the panel active.
        Logger::Log(LogTopic::UI, Format("Panel opened: {}", name));
        onCurrentPanelOpened();
    });
}

void UIPanel::Close(Action onCurrentPanelClosed) {
    OnCloseStart();
    UIManager::Instance()->CloseCanvas(_canvasName, [name = _panelName, onCurrentPanelClosed] {
        UIManager::Instance()->RemoveActivePanel(name);
        Logger::Log(LogTopic::UI, Format("Panel closed: {}", name));
        onCurrentPanelClosed();
    });
}

}  // namespace Plix
