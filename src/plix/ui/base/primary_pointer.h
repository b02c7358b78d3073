#pragma once

#include "engine/input/input.h"
#include "plix/plix.h"

namespace Plix {

/// The first of the fingers that are down, or null.
inline const Touch* PrimaryPointer() { return Input::Touches().empty() ? nullptr : &Input::Touches().front(); }

inline bool WasPrimaryPointerReleased() { return PrimaryPointer() && PrimaryPointer()->IsOver(); }

}  // namespace Plix
