/*
 * Keeps two comma-separated lists in Prefs for each weekday, session lengths and start minutes,
 * and averages the starts weighted by length. Entries at the same position belong to the same
 * session, so Record appends to both lists and Append trims both by the same rule. The averages
 * are worked out from the stored text at each call.
 */
#include "brenic/core/tracking/weekday_statistics.h"

#include <stdexcept>

#include "engine/core/format.h"
#include "engine/math/math.h"
#include "engine/storage/prefs.h"

namespace Kleb::Brenic::Core::Internal::WeekdayStatistics {
namespace {

using enum DayOfWeek;

constexpr int kShortestMinutes = 5;
constexpr std::size_t kKeptSessions = 10;
constexpr DayOfWeek kWeek[] = {Monday, Tuesday, Wednesday, Thursday, Friday, Saturday, Sunday};

std::string NameOf(DayOfWeek day) {
    // Indexed by the enum's value, so Sunday comes first here although kWeek starts on Monday. The
    // names are part of the Prefs keys.
    constexpr const char* kNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    return kNames[static_cast<int>(day)];
}

std::string LengthsKey(DayOfWeek day) { return "BRX.SessionLength." + NameOf(day); }
std::string StartsKey(DayOfWeek day) { return "BRX.AvgSessionStart." + NameOf(day); }

std::vector<std::string> LoadList(const std::string& key) {
    const std::string text = Prefs::GetString(key);
    // Empty text means no entries, and gives an empty list without going through Split.
    return text.empty() ? std::vector<std::string>() : Split(text, ",");
}

void Append(const std::string& key, int value) {
    auto list = LoadList(key);
    list.push_back(ToText(value));
    while (list.size() > kKeptSessions) list.erase(list.begin());
    Prefs::SetString(key, Join(list, ","));
}

int MinuteOfDay(DateTime time) { return ToInt(time.TimeOfDay().TotalMinutes()); }

double NumberOf(const std::string& entry) {
    if (const auto number = ParseInt(entry)) return *number;
    throw std::invalid_argument("Bad session statistics: " + entry);
}

struct WeightedMean {
    double sum = 0;
    double weight = 0;

    void Add(DayOfWeek day) {
        const auto lengths = LoadList(LengthsKey(day));
        const auto starts = LoadList(StartsKey(day));
        // Stops at the shorter list, so an entry without its partner is not read.
        for (std::size_t i = 0; i < std::min(lengths.size(), starts.size()); ++i) {
            if (lengths[i].empty() || starts[i].empty()) continue;
            sum += NumberOf(lengths[i]) * NumberOf(starts[i]);
            weight += NumberOf(lengths[i]);
        }
    }

    // Sessions of 10 minutes at minute 600 and 30 minutes at minute 720 give (6000 + 21600) / 40 =
    // 690, or 11:30. Without weight the fallback avoids a division by zero.
    int Or(int fallback) const { return weight == 0 ? fallback : ToInt(sum / weight); }
};

}  // namespace

void Record(DateTime start, int minutes) {
    // Returns before either list is touched, which keeps the pairs aligned.
    if (minutes < kShortestMinutes) return;
    Append(LengthsKey(start.Weekday()), minutes);
    Append(StartsKey(start.Weekday()), MinuteOfDay(start));
}

int AverageStartMinute(DayOfWeek day) {
    WeightedMean mean;
    mean.Add(day);
    return mean.Or(0);
}

int TotalAverageStartMinute() {
    WeightedMean mean;
    // One mean over all the days, not a mean of daily means, so days with more playing time weigh
    // more.
    for (const DayOfWeek day : kWeek) mean.Add(day);
    return mean.Or(MinuteOfDay(DateTime::UtcNow()));
}

std::string GetServiceLog() {
    std::string log;
    for (const DayOfWeek day : kWeek) {
        const std::string name = ToLower(NameOf(day));
        const int minute = AverageStartMinute(day);
        log += Format("\n{} session length: {}", name, Prefs::GetString(LengthsKey(day)));
        log += Format("\n{} session start: {}:{}", name, minute / 60, minute % 60);
    }
    return log;
}

}  // namespace Kleb::Brenic::Core::Internal::WeekdayStatistics
