#pragma once

#include <string>

#include "brenic/brenic.h"
#include "engine/time/date_time.h"

/// For the session tracker: when the last ten sessions of each weekday started, and how long they were.
namespace Kleb::Brenic::Core::Internal::WeekdayStatistics {

/// Leaves out a session that was too short to say anything.
void Record(DateTime start, int minutes);
/// The minute of the day, weighted by length. Both throw when a stored entry is no number.
int AverageStartMinute(DayOfWeek day);
int TotalAverageStartMinute();
std::string GetServiceLog();

}  // namespace Kleb::Brenic::Core::Internal::WeekdayStatistics
