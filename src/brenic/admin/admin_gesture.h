#pragma once

#include <string>

#include "brenic/brenic.h"
#include "engine/math/math.h"
#include "engine/time/sequence.h"

namespace Kleb::Brenic::Admin {

/// Ends when the code has been drawn on the screen, however long that takes; a wrong step starts it over.
///
///     1 to 9   a tap on that cell of an invisible phone keypad (0 has no cell)
///     -        a swipe from the left half to the right
///     =        a swipe across the top half, then across the bottom half
///     x        top left to bottom right, then top right to bottom left
///     !        a swipe from the top half down, then a tap in the bottom half
///     other    a swipe from the top half down, then one from left to right: a plus
Sequence WaitForGesture(std::string code, Vec2 screenSize);

}  // namespace Kleb::Brenic::Admin
