#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "engine/time/date_time.h"
#include "plix/notification/notification.h"

namespace Plix {

/// When notifications go out. The default one is unusable.
struct NotificationPattern {
    static constexpr int kEntranceHour = -1;

    /// The hour of the day, or kEntranceHour for the time at which the player opened the game.
    int regularSetupTime = 0;
    int wheelSetupTime = 0;
    /// Repeats over the positions: "R" places a notification, and any other letter none. "E" alone counts whole days
    /// from the moment of leaving instead.
    std::string templateLetters;
    int maxNotifInDay = 0;
    /// The number of positions.
    int totalCount = 0;
    /// The days to leave out after each notification, used in turn.
    std::vector<int> dayFrequency;

    /// What cannot be read gives the unusable pattern.
    static NotificationPattern FromJson(std::string_view text);
};

/// Spreads notification templates over the coming days: on whole hours from 9 to 22, and not too soon after leaving.
class NotificationPlanner {
public:
    using Plan = std::vector<Notification>;

    NotificationPattern notificationPattern;
    /// When the player opened the game.
    DateTime entranceTime;

    void CreateNotificationPattern(std::string_view json) { notificationPattern = NotificationPattern::FromJson(json); }
    /// Copies of the templates, taken in turn, each with its delay in real seconds and its id. The slots are hours of
    /// the phone's zone. Nothing for an unusable pattern.
    std::optional<Plan> DetermineNotificationTimes(const std::vector<Notification>& templates, DateTime utcNow);

    /// Gives the plan's last notification an id of six digits: its channel, its type and its position.
    static void DetermineNotificationID(Plan& plan);

private:
    std::optional<Plan> DetermineNotificationTimesForExceptionalStatus(
        const std::vector<Notification>& templates) const;
    void NotificationTimeRulesBeforeSelection(DateTime now);
    /// The next showing at that hour, which uses up the slots until the one after it may come.
    DateTime DetermineNotificationTime(int wantedHour);
    bool IsThereAnyAppropriateTime(int hour) const;
    /// Takes the first slot at that hour, and those that lie before it or too close after it.
    DateTime SelectAppropriateDate(int hour);
    void RemoveBeforeSelectedDate(std::ptrdiff_t index);
    void NotificationTimeRulesAfterSelection(DateTime selected);
    void RemoveAfterTimesOfSelectedDate(int dayFrequency);

    /// The slots that are still free, in order.
    std::deque<DateTime> _appropriateTimes;
    /// Keeps counting from one plan to the next.
    std::size_t _counterForDayFrequency = 0;
};

}  // namespace Plix
