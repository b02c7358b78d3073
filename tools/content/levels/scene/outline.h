#pragma once

#include "levels/scene/illustrations.h"

namespace Content {

/// Gives the item one outline a little outside all its ink, and a weighted centre on a thick part near its middle.
void TraceOutline(Item& item, Illustrations& illustrations);

}  // namespace Content
