#pragma once

#include "engine/scene/component.h"
#include "plix/plix.h"

namespace Plix {

/// The back key: it closes the top popup, or else opens the settings. It sits above all canvases and popups.
class UIDepthController : public Component {
protected:
    void Update() override;
};

}  // namespace Plix
