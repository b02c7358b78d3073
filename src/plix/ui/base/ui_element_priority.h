#pragma once

#include "engine/scene/component.h"
#include "plix/plix.h"

namespace Plix {

/// A designer's note of how much a piece of the interface matters. The game does not act on it.
class UIElementPriority : public Component {
public:
    int priority = 50;
};

}  // namespace Plix
