#pragma once

#include "plix/gameplay/touch/base_touch_handler.h"

namespace Plix {

/// Turns a short, still touch of one finger on the picture into a tap for the GameplayManager.
class ClickHandler : public BaseTouchHandler {
protected:
    void HandleTouchEnd(const Touch& touch) override;
    void EditorMouseDown(Vec2 screenPoint) override;
    void EditorMouseUp(Vec2 screenPoint) override;

private:
    float _startTime = 0;
    Vec2 _startPosition{0};
};

}  // namespace Plix
