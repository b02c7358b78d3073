/*
 * Turns templates and a pattern into notifications that each carry a delay and an id. An ordinary
 * pattern starts from a fresh list of hourly slots in local time; each placing takes the first
 * slot at the wanted hour and removes those too close behind it, so the list only shrinks within
 * one plan. The pattern "E" ignores the slots and counts days. A null result means an unusable
 * pattern, while an empty plan is a valid answer.
 */
#include "plix/notification/notification_planner.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/math/math.h"
#include "plix/services/read_json.h"

namespace Plix {
namespace {

constexpr int MinHour = 9;
constexpr int MaxHour = 22;
// Each hour occurs 60 times in this window and a plan uses a single hour, so an ordinary plan fits
// the two digits that an id has for the position.
constexpr int DayCountBetweenMinAndMaxTime = 60;
// These two count slots.
constexpr std::size_t MinHourAfterAppQuit = 2;
constexpr std::size_t MinTimeBetweenNotifications = 4;

constexpr char kPlacingLetter = 'R';
constexpr std::string_view kExceptionalTemplate = "E";
/// An id has two digits for the position, and the coming-soon notice may need the last.
constexpr int kMostPositions = 99;

bool IsTheSameDay(DateTime a, DateTime b) { return a.Date() == b.Date(); }

/// Appends a copy of the template whose turn it is.
void AddToPlan(NotificationPlanner::Plan& plan, const std::vector<Notification>& templates, TimeSpan delay) {
    // The size before the append picks the template: with three of them, the fifth entry takes 4 %
    // 3 = 1, the second one.
    plan.push_back(templates[plan.size() % templates.size()]);
    plan.back().firstDelaySec = ToInt(delay.TotalSeconds());
    NotificationPlanner::DetermineNotificationID(plan);
}

}  // namespace

NotificationPattern NotificationPattern::FromJson(std::string_view text) {
    try {
        const auto json = ReadJson(text);
        // The values stand in the order of the fields. A missing key takes its default, but a
        // value of the wrong type throws and discards the whole pattern.
        return {json.value("regularSetupTime", 0), json.value("wheelSetupTime", 0),
                json.value("template", ""),        json.value("maxNotifInDay", 0),
                json.value("totalCount", 0),       json.value("dayFrequency", std::vector<int>())};
    } catch (const nlohmann::json::exception&) {
        return {};
    }
}

// Must follow the append, since the position is the plan's size less one. A channel numbered 10
// with type 11 in third place gives (10 * 100 + 11) * 100 + 2 = 101102.
void NotificationPlanner::DetermineNotificationID(Plan& plan) {
    Notification& notification = plan.back();
    const int channel = static_cast<int>(notification.channel.channelType);
    notification.notificationId =
        (channel * 100 + static_cast<int>(notification.type)) * 100 + static_cast<int>(plan.size()) - 1;
}

std::optional<NotificationPlanner::Plan> NotificationPlanner::DetermineNotificationTimes(
    const std::vector<Notification>& templates, DateTime utcNow) {
    const NotificationPattern& pattern = notificationPattern;
    if (pattern.templateLetters.empty()) return std::nullopt;
    if (templates.empty()) return Plan();
    if (pattern.templateLetters == kExceptionalTemplate)
        return DetermineNotificationTimesForExceptionalStatus(templates);

    const bool isDinamicTime = pattern.regularSetupTime == NotificationPattern::kEntranceHour;
    const int hour = isDinamicTime ? entranceTime.Hour() : pattern.regularSetupTime;
    const int minute = isDinamicTime ? entranceTime.Minute() : 0;
    NotificationTimeRulesBeforeSelection(utcNow.ToLocalTime());
    Plan plan;
    // Compares by value, so a negative total gives no positions instead of becoming a huge
    // unsigned number.
    for (std::size_t index = 0; std::cmp_less(index, pattern.totalCount); ++index) {
        // A skipped position uses up the count but no slot: "RN" with a total of 4 places two
        // notifications.
        if (pattern.templateLetters[index % pattern.templateLetters.size()] != kPlacingLetter) continue;
        if (!IsThereAnyAppropriateTime(hour)) break;
        if (pattern.dayFrequency.empty()) return std::nullopt;
        // A slot is a local hour, and the wait for it real seconds: a change of daylight saving time lies between.
        const DateTime slot = DetermineNotificationTime(hour).AddMinutes(minute);
        AddToPlan(plan, templates, slot.ToUniversalTime() - utcNow);
    }
    return plan;
}

std::optional<NotificationPlanner::Plan> NotificationPlanner::DetermineNotificationTimesForExceptionalStatus(
    const std::vector<Notification>& templates) const {
    const std::vector<int>& gaps = notificationPattern.dayFrequency;
    Plan plan;
    double days = 1;
    AddToPlan(plan, templates, TimeSpan::FromDays(days));
    while (std::ssize(plan) < std::min(notificationPattern.totalCount, kMostPositions)) {
        if (gaps.empty()) return std::nullopt;
        // Gaps of 0 and 2 put the notifications on days 1, 2, 5 and 6.
        days += gaps[(plan.size() - 1) % gaps.size()] + 1.0;
        AddToPlan(plan, templates, TimeSpan::FromDays(days));
    }
    return plan;
}

void NotificationPlanner::NotificationTimeRulesBeforeSelection(DateTime now) {
    _appropriateTimes.clear();
    const DateTime first = now.Date().AddHours(now.Hour() + 1);
    for (DateTime slot = first; slot < first.AddDays(DayCountBetweenMinAndMaxTime); slot = slot.AddHours(1)) {
        if (slot.Hour() >= MinHour && slot.Hour() <= MaxHour) _appropriateTimes.push_back(slot);
    }
    // Leaving at 20:15 drops the slots at 21:00 and 22:00, so the first free one is 9:00 the next
    // morning.
    for (std::size_t i = 0; i < MinHourAfterAppQuit && !_appropriateTimes.empty(); ++i) _appropriateTimes.pop_front();
}

DateTime NotificationPlanner::DetermineNotificationTime(int wantedHour) {
    const DateTime selected = SelectAppropriateDate(wantedHour);
    const std::vector<int>& gaps = notificationPattern.dayFrequency;
    RemoveAfterTimesOfSelectedDate(gaps[_counterForDayFrequency++ % gaps.size()]);
    return selected;
}

bool NotificationPlanner::IsThereAnyAppropriateTime(int hour) const {
    return std::ranges::count(_appropriateTimes, hour, &DateTime::Hour) > 0;
}

DateTime NotificationPlanner::SelectAppropriateDate(int hour) {
    // Needs IsThereAnyAppropriateTime to have said yes: without a match this would erase the whole
    // list, and front() below would have nothing to read.
    RemoveBeforeSelectedDate(std::ranges::find(_appropriateTimes, hour, &DateTime::Hour) - _appropriateTimes.begin());
    const DateTime selected = _appropriateTimes.front();
    NotificationTimeRulesAfterSelection(selected);
    return selected;
}

void NotificationPlanner::RemoveBeforeSelectedDate(std::ptrdiff_t index) {
    _appropriateTimes.erase(_appropriateTimes.begin(), _appropriateTimes.begin() + index);
}

// The test moves on through the list while the removal takes its front, so fewer slots go late in the day.
void NotificationPlanner::NotificationTimeRulesAfterSelection(DateTime selected) {
    if (_appropriateTimes.size() <= MinTimeBetweenNotifications) return _appropriateTimes.clear();
    for (std::size_t i = 0; i < MinTimeBetweenNotifications; ++i) {
        // After a showing at 12:00 this removes 12 to 15 and leaves 16:00 in front. After one at
        // 20:00 it removes only 20 and 21, because index 2 then holds a slot of the next day. The
        // bound is tested again since the list shrinks under the loop.
        if (i < _appropriateTimes.size() && IsTheSameDay(_appropriateTimes[i], selected)) _appropriateTimes.pop_front();
    }
}

void NotificationPlanner::RemoveAfterTimesOfSelectedDate(int dayFrequency) {
    if (_appropriateTimes.empty()) return;
    const DateTime reference = _appropriateTimes.front().Date();
    _appropriateTimes.pop_front();
    while (!_appropriateTimes.empty()) {
        const int days = (_appropriateTimes.front().Date() - reference).Days();
        _appropriateTimes.pop_front();
        if (days >= dayFrequency) return;
    }
}

}  // namespace Plix
