#pragma once

#include "engine/scene/component.h"
#include "plix/plix.h"

namespace Plix {

/// Lets its object outlive the scene.
class DontDestroy : public Component {
protected:
    void OnCreate() override { Object()->KeepAcrossScenes(); }
};

}  // namespace Plix
