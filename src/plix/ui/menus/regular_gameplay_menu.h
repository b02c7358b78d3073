/*
 * Defines the menu of regular gameplay with its four canvases; its work is done once the previous
 * menu has closed, and the steps that get a callback pass straight on.
 */
#pragma once

#include "plix/ui/base/ui_menu.h"

namespace Plix {

/// The screen around a level in play.
class RegularGameplayMenu : public UIMenu {
public:
    RegularGameplayMenu()
        : UIMenu(MenuName::RegularGameplay,
                 {CanvasName::Gameplay, CanvasName::TopArea, CanvasName::Hint, CanvasName::BottomBar}) {}

protected:
    void OnOpenStart() override {}
    void OnPreviousMenuClosed() override;
    void OnOpenComplete(Action callback) override { callback(); }
    void OnThisMenuOpened(Action callback) override { callback(); }
};

}  // namespace Plix
