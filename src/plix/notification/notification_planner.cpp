#include "plix/notification/notification_planner.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"

namespace Plix {
namespace {

constexpr int MinHour = 9;
constexpr int MaxHour = 22;
constexpr int DayCountBetweenMinAndMaxTime = 60;
// These two count slots.
constexpr std::size_t MinHourAfterAppQuit = 2;
constexpr std::size_t MinTimeBetweenNotifications = 4;

constexpr char kPlacingLetter = 'R';
constexpr std::string_view kExceptionalTemplate = "E";
/// An id has two digits for the position, and the coming-soon notice may need the last.
constexpr int kMostPositions = 99;

bool IsTheSameDay(DateTime a, DateTime b) { return a.Date() == b.Date(); }

Notification Delayed(Notification notification, TimeSpan delay) {
    notification.firstDelaySec = ToInt(delay.TotalSeconds());
    return notification;
}

}  // namespace

NotificationPattern NotificationPattern::FromJson(std::string_view text) {
    try {
        const auto json = nlohmann::json::parse(text);
        return {json.value("regularSetupTime", 0), json.value("wheelSetupTime", 0),
                json.value("template", ""),        json.value("maxNotifInDay", 0),
                json.value("totalCount", 0),       json.value("dayFrequency", std::vector<int>())};
    } catch (const nlohmann::json::exception&) {
        return {};
    }
}

void NotificationPlanner::AddToPlan(Plan& plan, Notification notification) {
    const int channel = static_cast<int>(notification.channel.channelType);
    notification.notificationId =
        (channel * 100 + static_cast<int>(notification.type)) * 100 + static_cast<int>(plan.size());
    plan.push_back(std::move(notification));
}

std::optional<NotificationPlanner::Plan> NotificationPlanner::DetermineNotificationTimes(
    const std::vector<Notification>& templates, DateTime now) {
    const NotificationPattern& pattern = notificationPattern;
    if (pattern.templateLetters.empty()) return std::nullopt;
    if (templates.empty()) return Plan();
    if (pattern.templateLetters == kExceptionalTemplate)
        return DetermineNotificationTimesForExceptionalStatus(templates);

    const bool isDinamicTime = pattern.regularSetupTime == NotificationPattern::kEntranceHour;
    NotificationTimeRulesBeforeSelection(now);
    Plan plan;
    for (std::size_t index = 0; std::cmp_less(index, pattern.totalCount); ++index) {
        if (pattern.templateLetters[index % pattern.templateLetters.size()] != kPlacingLetter) continue;
        const auto slot = SelectAppropriateDate(isDinamicTime ? entranceTime.Hour() : pattern.regularSetupTime);
        if (!slot) break;
        if (pattern.dayFrequency.empty()) return std::nullopt;

        const DateTime time = slot->AddMinutes(isDinamicTime ? entranceTime.Minute() : 0);
        RemoveAfterTimesOfSelectedDate(pattern.dayFrequency[_counterForDayFrequency++ % pattern.dayFrequency.size()]);
        AddToPlan(plan, Delayed(templates[plan.size() % templates.size()], time - now));
    }
    return plan;
}

std::optional<NotificationPlanner::Plan> NotificationPlanner::DetermineNotificationTimesForExceptionalStatus(
    const std::vector<Notification>& templates) const {
    const std::vector<int>& gaps = notificationPattern.dayFrequency;
    Plan plan;
    double days = 1;
    AddToPlan(plan, Delayed(templates.front(), TimeSpan::FromDays(days)));
    while (std::ssize(plan) < std::min(notificationPattern.totalCount, kMostPositions)) {
        if (gaps.empty()) return std::nullopt;
        days += gaps[(plan.size() - 1) % gaps.size()] + 1.0;
        AddToPlan(plan, Delayed(templates[plan.size() % templates.size()], TimeSpan::FromDays(days)));
    }
    return plan;
}

void NotificationPlanner::NotificationTimeRulesBeforeSelection(DateTime now) {
    _appropriateTimes.clear();
    const DateTime first = now.Date().AddHours(now.Hour() + 1);
    for (DateTime slot = first; slot < first.AddDays(DayCountBetweenMinAndMaxTime); slot = slot.AddHours(1)) {
        if (slot.Hour() >= MinHour && slot.Hour() <= MaxHour) _appropriateTimes.push_back(slot);
    }
    for (std::size_t i = 0; i < MinHourAfterAppQuit && !_appropriateTimes.empty(); ++i) _appropriateTimes.pop_front();
}

std::optional<DateTime> NotificationPlanner::SelectAppropriateDate(int hour) {
    const auto found = std::ranges::find(_appropriateTimes, hour, &DateTime::Hour);
    if (found == _appropriateTimes.end()) return std::nullopt;
    const DateTime selected = *found;
    _appropriateTimes.erase(_appropriateTimes.begin(), found);
    NotificationTimeRulesAfterSelection(selected);
    return selected;
}

// The test moves on through the list while the removal takes its front, so fewer slots go late in the day. The
// remote patterns are tuned to that.
void NotificationPlanner::NotificationTimeRulesAfterSelection(DateTime selected) {
    if (_appropriateTimes.size() <= MinTimeBetweenNotifications) return _appropriateTimes.clear();
    for (std::size_t i = 0; i < MinTimeBetweenNotifications; ++i) {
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
