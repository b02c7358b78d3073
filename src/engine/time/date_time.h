#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// A length of time in ticks of 100 ns.
struct TimeSpan {
    static constexpr std::int64_t kTicksPerMillisecond = 10'000;
    static constexpr std::int64_t kTicksPerSecond = kTicksPerMillisecond * 1000;
    static constexpr std::int64_t kTicksPerMinute = kTicksPerSecond * 60;
    static constexpr std::int64_t kTicksPerHour = kTicksPerMinute * 60;
    static constexpr std::int64_t kTicksPerDay = kTicksPerHour * 24;

    std::int64_t ticks = 0;

    /// Lengths beyond the whole calendar are cut to it.
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds) { return FromSeconds(milliseconds / 1000); }
    static TimeSpan FromMinutes(double minutes) { return FromSeconds(minutes * 60); }
    static TimeSpan FromHours(double hours) { return FromMinutes(hours * 60); }
    static TimeSpan FromDays(double days) { return FromHours(days * 24); }
    /// Reads "[-][d.]hh:mm[:ss[.fffffff]]".
    static std::optional<TimeSpan> Parse(std::string_view text);

    // The parts of "d.hh:mm:ss"; all are negative in a negative span.
    int Days() const { return static_cast<int>(ticks / kTicksPerDay); }
    int Hours() const { return static_cast<int>(ticks / kTicksPerHour % 24); }
    int Minutes() const { return static_cast<int>(ticks / kTicksPerMinute % 60); }
    int Seconds() const { return static_cast<int>(ticks / kTicksPerSecond % 60); }

    double TotalDays() const { return static_cast<double>(ticks) / kTicksPerDay; }
    double TotalHours() const { return static_cast<double>(ticks) / kTicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(ticks) / kTicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(ticks) / kTicksPerSecond; }

    /// "[-][d.]hh:mm:ss[.fffffff]".
    std::string ToText() const;

    TimeSpan operator+(TimeSpan other) const { return {ticks + other.ticks}; }
    TimeSpan operator-(TimeSpan other) const { return {ticks - other.ticks}; }
    TimeSpan operator-() const { return {-ticks}; }
    auto operator<=>(const TimeSpan&) const = default;
};

enum class DateTimeKind { Unspecified, Utc, Local };
enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

/// A reading of a wall clock: ticks of 100 ns since the start of year 1, which is also the default value.
/// Comparing and subtracting ignore the kind, and arithmetic stops at the ends of the calendar.
class DateTime {
public:
    DateTime() = default;
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    /// Throws std::out_of_range for a date that does not exist.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    /// The device's clock, which follows the virtual one in a fast run. Any thread may ask.
    static DateTime UtcNow();
    static DateTime Now() { return UtcNow().ToLocalTime(); }
    static DateTime MaxValue();
    static DateTime UnixEpoch();
    static int DaysInMonth(int year, int month);
    /// For Clock::SetTimeZone: the offsets of local time that were worked out before no longer hold.
    static void ForgetZoneOffsets();

    /// Reads the usual invariant forms: year first, "MM/dd/yyyy" or an HTTP date, with or without a time. A text with
    /// a zone ("Z", "GMT", "+02:00") is converted to local time.
    static std::optional<DateTime> Parse(std::string_view text);
    /// Reads exactly what ToText(pattern) writes. The kind is Unspecified.
    static std::optional<DateTime> ParseExact(std::string_view text, std::string_view pattern);

    /// The pattern knows yyyy yy, MMMM MMM MM M, dddd ddd dd d, HH H, mm m, ss s, f to fffffff and 'quoted text'.
    std::string ToText(std::string_view pattern = "MM/dd/yyyy HH:mm:ss") const;

    std::int64_t Ticks() const { return _ticks; }
    DateTimeKind Kind() const { return _kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return TimeOfDay().Hours(); }
    int Minute() const { return TimeOfDay().Minutes(); }
    int Second() const { return TimeOfDay().Seconds(); }
    /// From 1.
    int DayOfYear() const;
    DayOfWeek Weekday() const;
    TimeSpan TimeOfDay() const { return {_ticks % TimeSpan::kTicksPerDay}; }
    DateTime Date() const { return *this - TimeOfDay(); }

    DateTime WithKind(DateTimeKind kind) const { return DateTime(_ticks, kind); }
    /// An unspecified kind is taken to be the other one.
    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;

    DateTime AddSeconds(double seconds) const { return *this + TimeSpan::FromSeconds(seconds); }
    DateTime AddMinutes(double minutes) const { return *this + TimeSpan::FromMinutes(minutes); }
    DateTime AddHours(double hours) const { return *this + TimeSpan::FromHours(hours); }
    DateTime AddDays(double days) const { return *this + TimeSpan::FromDays(days); }

    DateTime operator+(TimeSpan span) const;
    DateTime operator-(TimeSpan span) const { return *this + -span; }
    TimeSpan operator-(DateTime other) const { return {_ticks - other._ticks}; }
    bool operator==(const DateTime& other) const { return _ticks == other._ticks; }
    auto operator<=>(const DateTime& other) const { return _ticks <=> other._ticks; }

private:
    std::int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

}  // namespace Engine
