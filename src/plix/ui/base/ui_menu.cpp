/*
 * Replaces whatever is open with the canvases of one menu, as a chain of callbacks. The active
 * popup closes first, then all canvases, and then the new canvases are requested together. Two
 * countdowns sized by the canvas list join their answers again. Each lambda holds a shared pointer
 * to the menu, which keeps it alive between the steps.
 */
#include "plix/ui/base/ui_menu.h"

#include "engine/core/format.h"
#include "plix/services/log/logger.h"
#include "plix/ui/base/countdown.h"
#include "plix/ui/ui_manager.h"

namespace Plix {

void UIMenu::Open(Action onPreviousMenuClosed, Action onContentsOfThisMenuEnabled, Action onThisMenuOpened) {
    _onThisMenuOpenedCallback = std::move(onThisMenuOpened);
    OnOpenStart();
    const auto replace = [=, self = shared_from_this()] {
        self->ReplacePreviousMenu(onPreviousMenuClosed, onContentsOfThisMenuEnabled);
    };
    UIManager::Instance()->CloseActivePopupBySystem([replace] { UIManager::Instance()->CloseAllCanvases(replace); });
}

void UIMenu::ReplacePreviousMenu(const Action& onPreviousMenuClosed, const Action& onContentsEnabled) {
    UIManager& ui = *UIManager::Instance();
    onPreviousMenuClosed();
    // Has to run before SetActiveMenu, because activeMenu still names the outgoing menu here.
    Logger::Log(LogTopic::UI, Format("Menu closed: {}", ui.activeMenu));
    OnPreviousMenuClosed();
    ui.SetActiveMenu(_menuName);

    const Action enabled = Countdown(_canvasNames.size(), onContentsEnabled);
    const Action opened = Countdown(_canvasNames.size(), [self = shared_from_this()] {
        self->OnOpenComplete([self] { self->OnThisMenuOpened([self] { self->Finish(); }); });
    });
    for (const CanvasName canvas : _canvasNames) ui.OpenCanvas(canvas, _menuName, enabled, opened);
}

void UIMenu::Finish() {
    Logger::Log(LogTopic::UI, Format("Menu opened: {}", _menuName));
    _onThisMenuOpenedCallback();
}

}  // namespace Plix
