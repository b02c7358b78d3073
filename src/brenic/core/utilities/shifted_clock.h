/*
 * Gives the device's local and UTC time after adding the stored shift. The class holds no state of
 * its own, so the shift outlasts the process. It lives in the global namespace, apart from the
 * class of the same name in Kleb::Brenic::Tools.
 */
#pragma once

#include "engine/time/date_time.h"

/// The device's clock, moved by a stored shift, for debugging.
class DateTimeAPI {
public:
    using DateTime = Engine::DateTime;
    static constexpr const char* DateExtensionMonthKey = "date_extension_time_travelled_month_count_key";
    static constexpr const char* DateExtensionDayKey = "date_extension_time_travelled_day_count_key";
    static constexpr const char* DateExtensionHourKey = "date_extension_time_travelled_hour_count_key";
    static constexpr const char* DateExtensionMinuteKey = "date_extension_time_travelled_minute_count_key";

    static DateTime Now() { return Shift(DateTime::Now()); }
    static DateTime UtcNow() { return Shift(DateTime::UtcNow()); }
    // The date is cut after shifting: at 23:00 a shift of two hours already gives tomorrow.
    static DateTime Today() { return Now().Date(); }
    // Not shifted, so that a span from the epoch to UtcNow includes the shift.
    static DateTime UnixEpoch() { return DateTime::UnixEpoch(); }

    static int TimeTravelledMonthCount();
    static int TimeTravelledDayCount();
    static int TimeTravelledHourCount();
    static int TimeTravelledMinuteCount();
    static void SetTimeTravelledMonthCount(int months);
    static void SetTimeTravelledDayCount(int days);
    static void SetTimeTravelledHourCount(int hours);
    static void SetTimeTravelledMinuteCount(int minutes);

    /// Adds to the shift.
    static void TimeTravel(int months, int days, int hours, int minutes);
    static void ResetTimeTravel() { Store(0, 0, 0, 0); }

private:
    static DateTime Shift(DateTime time);
    static void Store(int months, int days, int hours, int minutes);
};
