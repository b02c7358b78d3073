/*
 * Converts between tick counts, calendar dates and time zones. The constructors, and operator+
 * through them, hold the ticks between 0 and kMaxTicks, so Calendar can divide without minding
 * negative values. Local and universal time differ by ZoneOffsetAt, which keeps its last answer in
 * each thread until another second is asked for or zoneVersion moves on, so ForgetZoneOffsets has
 * to follow a change of zone.
 */
#include "engine/time/date_time.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>

#include "engine/math/math.h"

namespace Engine {
namespace {

namespace chrono = std::chrono;

constexpr std::int64_t kDaysBeforeUnixEpoch = 719'162;
constexpr std::int64_t kMaxTicks = 3'652'059 * TimeSpan::kTicksPerDay - 1;

chrono::year_month_day Calendar(std::int64_t ticks) {
    return chrono::sys_days(chrono::days(ticks / TimeSpan::kTicksPerDay - kDaysBeforeUnixEpoch));
}

/// Counts the changes of the zone.
std::atomic<std::uint64_t> zoneVersion = 0;

TimeSpan ZoneOffsetAt(DateTime utc) {
    // The clocks ask for the same second several times a frame, and the zone's rules are dear to apply.
    struct Known {
        std::uint64_t zone = 0;
        std::time_t second = 0;
        long offset = 0;
        // Without this, the default entry would pass for a known answer to second 0, the Unix
        // epoch.
        bool valid = false;
    };
    thread_local Known known;
    const std::time_t seconds = (utc - DateTime::UnixEpoch()).ticks / TimeSpan::kTicksPerSecond;
    // Read before the zone's rules are applied: if the zone changes in between, the answer is
    // filed under the old count and worked out again at the next call.
    const std::uint64_t zone = zoneVersion.load(std::memory_order_acquire);
    if (!known.valid || known.zone != zone || known.second != seconds) {
        std::tm local{};
        localtime_r(&seconds, &local);
        known = {zone, seconds, local.tm_gmtoff, true};
    }
    return {known.offset * TimeSpan::kTicksPerSecond};
}

bool InRange(int value, int first, int last) { return value >= first && value <= last; }

}  // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) {
    return {std::clamp(ToLong(std::round(seconds * kTicksPerSecond)), -kMaxTicks, kMaxTicks)};
}

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind)
    : _ticks(std::clamp<std::int64_t>(ticks, 0, kMaxTicks)), _kind(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) : _kind(kind) {
    if (!InRange(year, 1, 9999) || !InRange(month, 1, 12) || !InRange(day, 1, DaysInMonth(year, month)) ||
        !InRange(hour, 0, 23) || !InRange(minute, 0, 59) || !InRange(second, 0, 59)) {
        throw std::out_of_range("No such date or time");
    }
    const auto days = chrono::sys_days(chrono::year(year) / month / day).time_since_epoch().count();
    _ticks = (days + kDaysBeforeUnixEpoch) * TimeSpan::kTicksPerDay +
             ((hour * 60 + minute) * 60 + second) * TimeSpan::kTicksPerSecond;
}

DateTime DateTime::MaxValue() { return DateTime(kMaxTicks); }

DateTime DateTime::UnixEpoch() { return DateTime(kDaysBeforeUnixEpoch * TimeSpan::kTicksPerDay, DateTimeKind::Utc); }

void DateTime::ForgetZoneOffsets() { zoneVersion.fetch_add(1, std::memory_order_release); }

int DateTime::DaysInMonth(int year, int month) {
    return static_cast<int>(unsigned((chrono::year(year) / month / chrono::last).day()));
}

int DateTime::Year() const { return int(Calendar(_ticks).year()); }

int DateTime::Month() const { return static_cast<int>(unsigned(Calendar(_ticks).month())); }

int DateTime::Day() const { return static_cast<int>(unsigned(Calendar(_ticks).day())); }

int DateTime::DayOfYear() const { return (*this - DateTime(Year(), 1, 1)).Days() + 1; }

// The calendar starts on a Monday.
DayOfWeek DateTime::Weekday() const { return static_cast<DayOfWeek>((_ticks / TimeSpan::kTicksPerDay + 1) % 7); }

DateTime DateTime::ToLocalTime() const {
    return _kind == DateTimeKind::Local ? *this : (*this + ZoneOffsetAt(*this)).WithKind(DateTimeKind::Local);
}

// Say the offset goes from +1 h to +2 h at 01:00 UTC, and the local time is 01:30 that day. Read
// as UTC, 01:30 gives +2 h and the estimate 23:30 of the day before; there the offset is +1 h,
// which gives the right 00:30.
DateTime DateTime::ToUniversalTime() const {
    if (_kind == DateTimeKind::Utc) return *this;
    // The offset depends on the universal time, so the first estimate is used to ask again.
    return (*this - ZoneOffsetAt(*this - ZoneOffsetAt(*this))).WithKind(DateTimeKind::Utc);
}

DateTime DateTime::operator+(TimeSpan span) const {
    // Cutting the span first keeps the sum within 64 bits, since twice kMaxTicks is about 6.3e18
    // and the limit about 9.2e18. The constructor then cuts the sum to the calendar.
    return DateTime(_ticks + std::clamp(span.ticks, -kMaxTicks, kMaxTicks), _kind);
}

}  // namespace Engine
