#pragma once

#include "engine/time/date_time.h"

namespace Engine {

/// The 64-bit form of a time: its ticks, with the kind in the top two bits. A local time is packed as UTC.
std::int64_t PackDateTime(DateTime time);
/// Ticks beyond the calendar give no time.
std::optional<DateTime> UnpackDateTime(std::int64_t packed);

}  // namespace Engine
