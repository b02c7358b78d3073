#pragma once

#include "engine/ui/node.h"
#include "plix/plix.h"

namespace Plix::Kit {

/// Adds the colours, the fonts and the colour-blind profiles.
void BuildPalette(Node node);

}  // namespace Plix::Kit
