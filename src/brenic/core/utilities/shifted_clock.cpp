/*
 * Stores a time shift as four separate counts and applies it to a given time. TimeTravel and the
 * reset write through Store, and Shift reads the counts back from the preferences on each call, so
 * a change takes effect at once.
 */
#include "brenic/core/utilities/shifted_clock.h"

#include <algorithm>

#include "engine/storage/prefs.h"

using namespace Engine;

namespace {

/// A day that the new month lacks becomes its last.
DateTime AddMonths(DateTime time, int months) {
    // Counts months from year 0, so that the division carries into the year. January 2023 plus 1
    // gives 24277, thus year 2023, month 2, and day 31 is cut to 28.
    const int monthIndex = time.Year() * 12 + time.Month() - 1 + months;
    const int year = monthIndex / 12;
    const int month = monthIndex % 12 + 1;
    const int day = std::min(time.Day(), DateTime::DaysInMonth(year, month));
    return DateTime(year, month, day, 0, 0, 0, time.Kind()) + time.TimeOfDay();
}

}  // namespace

int DateTimeAPI::TimeTravelledMonthCount() { return Prefs::GetInt(DateExtensionMonthKey); }
int DateTimeAPI::TimeTravelledDayCount() { return Prefs::GetInt(DateExtensionDayKey); }
int DateTimeAPI::TimeTravelledHourCount() { return Prefs::GetInt(DateExtensionHourKey); }
int DateTimeAPI::TimeTravelledMinuteCount() { return Prefs::GetInt(DateExtensionMinuteKey); }

void DateTimeAPI::SetTimeTravelledMonthCount(int months) { Prefs::SetInt(DateExtensionMonthKey, months); }
void DateTimeAPI::SetTimeTravelledDayCount(int days) { Prefs::SetInt(DateExtensionDayKey, days); }
void DateTimeAPI::SetTimeTravelledHourCount(int hours) { Prefs::SetInt(DateExtensionHourKey, hours); }
void DateTimeAPI::SetTimeTravelledMinuteCount(int minutes) { Prefs::SetInt(DateExtensionMinuteKey, minutes); }

void DateTimeAPI::TimeTravel(int months, int days, int hours, int minutes) {
    Store(TimeTravelledMonthCount() + months, TimeTravelledDayCount() + days, TimeTravelledHourCount() + hours,
          TimeTravelledMinuteCount() + minutes);
}

DateTime DateTimeAPI::Shift(DateTime time) {
    // Months go first, and the order matters: January 30, 2023 plus a month and a day gives March
    // 1, but day first would give February 28.
    return AddMonths(time, TimeTravelledMonthCount())
        .AddDays(TimeTravelledDayCount())
        .AddHours(TimeTravelledHourCount())
        .AddMinutes(TimeTravelledMinuteCount());
}

void DateTimeAPI::Store(int months, int days, int hours, int minutes) {
    SetTimeTravelledMonthCount(months);
    SetTimeTravelledDayCount(days);
    SetTimeTravelledHourCount(hours);
    SetTimeTravelledMinuteCount(minutes);
}
