#pragma once

#include "engine/ui/label.h"
#include "plix/ui/base/ui_element.h"

namespace Plix {

/// Shows the number of the level or explorer stage to play, over a glow that slowly spreads and fades.
class LevelCounter : public UIElement {
public:
    Ref<Label> levelLabel;
    Ref<Label> levelText;
    Ref<SceneObject> breathObject;

    void Init() override {}
    void Reset() override;

private:
    void Breathe();
};

}  // namespace Plix
