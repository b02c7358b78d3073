#pragma once

#include "engine/scene/component.h"
#include "plix/plix.h"

namespace Plix {

/// A widget that is not a button. Its canvas or popup sets it up.
class UIElement : public Component {
public:
    virtual void Init() = 0;
    /// Brings it up to date: when its popup opens, and when its transition starts and finishes entering.
    virtual void Reset() = 0;
};

}  // namespace Plix
