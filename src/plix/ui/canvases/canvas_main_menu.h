#pragma once

#include <array>

#include "plix/ui/base/ui_canvas.h"

namespace Plix {

/// The logo, the level counter, the play button, and whichever side buttons the player has use for.
class CanvasMainMenu : public UICanvas {
public:
    Ref<SceneObject> darkModeMovingDots;
    Ref<SceneObject> lightModeMovingDots;
    Ref<SceneObject> explorerCrown;
    // The places for side buttons, from the top.
    std::array<Ref<SceneObject>, 2> leftButtonTransforms;
    std::array<Ref<SceneObject>, 2> rightButtonTransforms;

    void SetupDotsParticles();

protected:
    void EarlyInit() override { SetCanvasIdentity(CanvasName::MainMenu); }
    void OnOpenStart(MenuName) override;
    void OnOpenComplete() override;
    void OnCloseStart() override { _buttonAnimationSequence.Stop(); }

private:
    void CountListModeSwitch();
    void ManageOpenExceptions();
    void SetButtonPos(ButtonName buttonName, bool isLeft, int index);
    Sequence PlayButtonAnimation();

    SequenceHandle _buttonAnimationSequence;
};

}  // namespace Plix
