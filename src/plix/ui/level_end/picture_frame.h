#pragma once

#include "plix/level/model/level.h"
#include "plix/ui/level_end/canvas_regular_level_end.h"

namespace Plix {

/// Keeps its rectangle around the won picture while that moves and shrinks.
class PictureFrame : public Component {
public:
    /// In canvas units.
    explicit PictureFrame(float border) : _border(border) {}

protected:
    void LateUpdate() override {
        const SceneObject* picture = CanvasRegularLevelEnd::OnScreen().duplicatedLevel;
        if (!picture) return;
        const float scale = picture->localScale.y / Object()->WorldScale().y;
        Object()->SetPosition(picture->Position());
        Object()->SetSize(Vec2(kLevelWidth, kLevelHeight) * scale + 2 * _border);
    }

private:
    float _border;
};

}  // namespace Plix
