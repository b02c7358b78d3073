#pragma once

#include <memory>
#include <vector>

#include "engine/core/delegate.h"
#include "plix/ui/ui_names.h"

namespace Plix {

/// One screen of the game: the canvases that replace whatever was open. The UI manager makes one for each request,
/// and it keeps itself alive until its last callback.
class UIMenu : public std::enable_shared_from_this<UIMenu> {
public:
    UIMenu(MenuName menuName, std::vector<CanvasName> canvasNames)
        : _menuName(menuName), _canvasNames(std::move(canvasNames)) {}
    virtual ~UIMenu() = default;

    void Open(Action onPreviousMenuClosed, Action onContentsOfThisMenuEnabled, Action onThisMenuOpened);

protected:
    // In the order in which they run. The opening stops at one that does not call its callback.
    virtual void OnOpenStart() = 0;
    virtual void OnPreviousMenuClosed() = 0;
    virtual void OnOpenComplete(Action callback) = 0;
    virtual void OnThisMenuOpened(Action callback) = 0;

private:
    void ReplacePreviousMenu(const Action& onPreviousMenuClosed, const Action& onContentsEnabled);
    void Finish();

    MenuName _menuName;
    std::vector<CanvasName> _canvasNames;
    Action _onThisMenuOpenedCallback;
};

}  // namespace Plix
