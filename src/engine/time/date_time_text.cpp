/*
 * Writes and reads times as text. TakeToken splits a pattern into runs of one letter, which Write
 * turns into text and Scanner::Pattern reads back, so both directions share one notion of a
 * pattern. A Scanner eats its text from the front and notes failure in `ok` instead of stopping,
 * so values read after a mismatch mean nothing until Done confirms that all went well and no text
 * is left.
 */
#include <algorithm>
#include <span>

#include <fmt/core.h>

#include "engine/core/strings.h"
#include "engine/time/date_time.h"

namespace Engine {
namespace {

constexpr int kFractionDigits = 7;
constexpr std::string_view kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
constexpr std::string_view kWeekdays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

/// A run of one pattern letter, or literal text when `letter` is 0.
struct Token {
    char letter;
    std::string_view text;

    int Width() const { return static_cast<int>(text.size()); }
    bool IsName() const { return (letter == 'M' || letter == 'd') && Width() >= 3; }
    std::string_view Shorten(std::string_view name) const { return Width() == 3 ? name.substr(0, 3) : name; }
};

// Cuts the first token off a pattern, which must not be empty; the token points into the pattern's
// own characters. "yyyy-M" gives "yyyy", then "-" as literal text, then "M". A quote that is never
// closed runs to the end, where the cut of both quote marks has to be limited to what is left.
Token TakeToken(std::string_view& pattern) {
    const char first = pattern.front();
    if (first == '\'') {
        const std::string_view quoted = pattern.substr(1, pattern.find('\'', 1) - 1);
        pattern.remove_prefix(std::min(quoted.size() + 2, pattern.size()));
        return {0, quoted};
    }
    const std::string_view run = pattern.substr(0, pattern.find_first_not_of(first));
    pattern.remove_prefix(run.size());
    return {Contains("yMdHmsf", {&first, 1}) ? first : '\0', run};
}

std::string Write(const DateTime& time, const Token& token) {
    const auto padded = [&](int value) { return fmt::format("{:0{}}", value, token.Width()); };
    switch (token.letter) {
        case 'y':
            return padded(token.Width() == 2 ? time.Year() % 100 : time.Year());
        case 'M':
            return token.IsName() ? std::string(token.Shorten(kMonths[time.Month() - 1])) : padded(time.Month());
        case 'd':
            return token.IsName() ? std::string(token.Shorten(kWeekdays[int(time.Weekday())])) : padded(time.Day());
        case 'H':
            return padded(time.Hour());
        case 'm':
            return padded(time.Minute());
        case 's':
            return padded(time.Second());
        case 'f':
            // Written in full and then cut, not rounded: 1'234'567 ticks under "fff" give "123".
            return fmt::format("{:07}", time.Ticks() % TimeSpan::kTicksPerSecond).substr(0, token.text.size());
        default:
            return std::string(token.text);
    }
}

/// Reads from the front of a text. After the first mismatch `ok` stays false.
struct Scanner {
    std::string_view rest;
    bool ok = true;

    bool Done() const { return ok && rest.empty(); }

    // A mismatch leaves both the text and `ok` as they were, so callers can try alternatives in
    // turn.
    bool Skip(std::string_view literal) {
        if (!rest.starts_with(literal)) return false;
        rest.remove_prefix(literal.size());
        return true;
    }

    void Expect(std::string_view literal) { ok = Skip(literal) && ok; }

    // Callers ask for at most seven digits, which fit an int.
    int Number(int minDigits, int maxDigits) {
        int value = 0;
        int digits = 0;
        for (; digits < maxDigits && !rest.empty() && rest[0] >= '0' && rest[0] <= '9'; ++digits) {
            value = value * 10 + (rest[0] - '0');
            rest.remove_prefix(1);
        }
        ok = ok && digits >= minDigits;
        return value;
    }

    /// The digits after a decimal point, as ticks.
    int Fraction(int minDigits, int maxDigits) {
        const std::size_t before = rest.size();
        int ticks = Number(minDigits, std::min(maxDigits, kFractionDigits));
        // Fills up to seven places, as the number of digits read sets their worth: ".5" is 5, then
        // 5'000'000 ticks, half a second.
        for (std::size_t digits = before - rest.size(); digits < kFractionDigits; ++digits) ticks *= 10;
        return ticks;
    }

    // The search itself eats the name that matches. A miss returns the count of names, an index
    // past the end, but `ok` is false by then and Pattern builds no date from it.
    int Name(std::span<const std::string_view> names, const Token& token) {
        const auto found = std::ranges::find_if(names, [&](auto name) { return Skip(token.Shorten(name)); });
        ok = ok && found != names.end();
        return static_cast<int>(found - names.begin());
    }

    /// "H:mm[:ss[.fffffff]]".
    TimeSpan Clock() {
        const int hours = Number(1, 2);
        Expect(":");
        const int minutes = Number(1, 2);
        const int seconds = Skip(":") ? Number(1, 2) : 0;
        const int fraction = Skip(".") ? Fraction(1, kFractionDigits) : 0;
        ok = ok && hours < 24 && minutes < 60 && seconds < 60;
        return {((hours * 60 + minutes) * 60 + seconds) * TimeSpan::kTicksPerSecond + fraction};
    }

    // No zone is not a failure: it gives nullopt and leaves `ok` alone, whereas a sign must be
    // followed by a valid clock time.
    std::optional<TimeSpan> Zone() {
        Skip(" ");
        if (Skip("Z") || Skip("GMT")) return TimeSpan();
        if (Skip("+")) return Clock();
        if (Skip("-")) return -Clock();
        return std::nullopt;
    }

    std::optional<DateTime> Pattern(std::string_view pattern) {
        // Parts that the pattern lacks keep these values, the start of year 1.
        int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0, fraction = 0;
        while (ok && !pattern.empty()) {
            const Token token = TakeToken(pattern);
            // A single letter takes one or two digits, so "M" reads both "3" and "12", while "MM"
            // needs two and "yyyy" four.
            const auto number = [&] { return Number(token.Width(), std::clamp(token.Width(), 2, 4)); };
            if (token.letter == 0) Expect(token.text);
            if (token.letter == 'y') year = number() + (token.Width() == 2 ? 2000 : 0);
            if (token.letter == 'M') month = token.IsName() ? Name(kMonths, token) + 1 : number();
            if (token.letter == 'd' && token.IsName()) Name(kWeekdays, token);
            if (token.letter == 'd' && !token.IsName()) day = number();
            if (token.letter == 'H') hour = number();
            if (token.letter == 'm') minute = number();
            if (token.letter == 's') second = number();
            if (token.letter == 'f') fraction = Fraction(token.Width(), token.Width());
        }
        try {
            // The constructor throws for a date such as 30 February, which here becomes an
            // ordinary failure to read. It takes whole seconds, so the fraction is added after.
            if (ok) return DateTime(year, month, day, hour, minute, second) + TimeSpan{fraction};
        } catch (const std::out_of_range&) {
            ok = false;
        }
        return std::nullopt;
    }
};

}  // namespace

std::string DateTime::ToText(std::string_view pattern) const {
    std::string text;
    while (!pattern.empty()) text += Write(*this, TakeToken(pattern));
    return text;
}

std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view pattern) {
    Scanner scanner{text};
    const auto time = scanner.Pattern(pattern);
    return scanner.Done() ? time : std::nullopt;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    for (const std::string_view pattern : {"yyyy-M-d", "yyyy/M/d", "M/d/yyyy", "ddd, d MMM yyyy"}) {
        // Each pattern needs a fresh scanner, since a failed one has already eaten part of the
        // text.
        Scanner scanner{Trim(text)};
        auto time = scanner.Pattern(pattern);
        if (!time) continue;
        if (scanner.Skip("T") || scanner.Skip(" ")) time = *time + scanner.Clock();
        // "2024-03-05T10:00:00+02:00" has read 10:00 by now; less the zone's 2 h it is 08:00 UTC.
        // Its kind is still Unspecified, which ToLocalTime takes as UTC.
        if (const auto zone = scanner.Zone()) time = (*time - *zone).ToLocalTime();
        if (scanner.Done()) return time;
    }
    return std::nullopt;
}

std::optional<TimeSpan> TimeSpan::Parse(std::string_view text) {
    Scanner scanner{Trim(text)};
    const bool negative = scanner.Skip("-");
    TimeSpan span;
    // A point before the first colon ends the days, as in "1.02:03:04"; in "02:03:04.5" it comes
    // later and starts the fraction.
    if (scanner.rest.find('.') < scanner.rest.find(':')) {
        span = FromDays(scanner.Number(1, 7));
        scanner.Expect(".");
    }
    span = span + scanner.Clock();
    return scanner.Done() ? std::optional(negative ? -span : span) : std::nullopt;
}

std::string TimeSpan::ToText() const {
    // The sign comes off first, as otherwise each part would carry its own: minus 90 minutes is
    // written "-01:30:00".
    if (ticks < 0) return "-" + (-*this).ToText();
    std::string text = Days() > 0 ? fmt::format("{}.", Days()) : "";
    text += fmt::format("{:02}:{:02}:{:02}", Hours(), Minutes(), Seconds());
    return ticks % kTicksPerSecond == 0 ? text : text + fmt::format(".{:07}", ticks % kTicksPerSecond);
}

}  // namespace Engine
