#pragma once

#include <vector>

#include "engine/core/static.h"
#include "engine/math/math.h"
#include "plix/plix.h"

namespace Plix {

/// What is remembered about a finger while it is down. One that has dragged or zoomed never taps.
struct TouchInfo {
    int id = 0;
    /// In screen pixels.
    Vec2 startPosition{0};
    float startTime = 0;
    bool isZoomed = false;
    bool isDragged = false;
};

/// The fingers on the screen, shared by all touch handlers.
struct TouchData {
    static TouchData& Instance() { return Static<TouchData>(); }

    std::vector<TouchInfo> activeTouches;
};

}  // namespace Plix
