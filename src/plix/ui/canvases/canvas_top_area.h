#pragma once

#include "plix/ui/base/ui_canvas.h"

namespace Plix {

/// The settings button of every menu, and the lives during play.
class CanvasTopArea : public UICanvas {
protected:
    void EarlyInit() override { SetCanvasIdentity(CanvasName::TopArea); }
    void OnOpenStart(MenuName menuName) override { ManageOpenExceptions(menuName); }

private:
    void ManageOpenExceptions(MenuName menuName);
    void SetRestingPositions(bool alignWithPicture);
};

}  // namespace Plix
