#pragma once

#include "plix/ui/base/ui_canvas.h"

// The canvases of the gameplay menu, besides the top area.
namespace Plix {

class CanvasGameplay : public UICanvas {
public:
    /// The streak display, which the gameplay effects drive.
    Ref<SceneObject> streakObj;

protected:
    void EarlyInit() override { SetCanvasIdentity(CanvasName::Gameplay); }
};

/// Only the hint button enters with it, and on the tutorial level not even that.
class CanvasHint : public UICanvas {
protected:
    void EarlyInit() override { SetCanvasIdentity(CanvasName::Hint); }
    void OnOpenStart(MenuName) override { ManageOpenExceptions(); }

private:
    void ManageOpenExceptions();
};

/// The item bar and the camera buttons. Fit-to-screen shows itself while the picture is zoomed.
class CanvasBottomBar : public UICanvas {
protected:
    void EarlyInit() override { SetCanvasIdentity(CanvasName::BottomBar); }
    void OnOpenStart(MenuName) override { ManageOpenExceptions(); }

private:
    void ManageOpenExceptions();
};

}  // namespace Plix
