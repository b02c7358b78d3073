#pragma once

#include "plix/ui/base/ui_menu.h"

namespace Plix {

/// The screen between levels. The first time that one of its side buttons appears, it points at that.
class MainMenu : public UIMenu {
public:
    MainMenu() : UIMenu(MenuName::Main, {CanvasName::MainMenu, CanvasName::TopArea}) {}

protected:
    void OnOpenStart() override;
    void OnPreviousMenuClosed() override;
    void OnOpenComplete(Action callback) override { callback(); }
    void OnThisMenuOpened(Action callback) override;
};

}  // namespace Plix
