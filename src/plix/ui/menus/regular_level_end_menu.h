/*
 * Defines the menu after a won level; two opening steps do work in the source file, and the two
 * with a callback call it at once.
 */
#pragma once

#include "plix/ui/base/ui_menu.h"

namespace Plix {

/// The screen after a win.
class RegularLevelEndMenu : public UIMenu {
public:
    RegularLevelEndMenu() : UIMenu(MenuName::RegularLevelEnd, {CanvasName::RegularLevelEnd, CanvasName::TopArea}) {}

protected:
    void OnOpenStart() override;
    void OnPreviousMenuClosed() override;
    void OnOpenComplete(Action callback) override { callback(); }
    void OnThisMenuOpened(Action callback) override { callback(); }
};

}  // namespace Plix
