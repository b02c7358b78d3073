/*
 * Runs the planner from a fixed leaving time and compares each planned showing as a local day and
 * time. PlannerFor builds the planner, PlanFrom turns the local leaving time into universal time
 * and asks for the plan, and Showings turns the resulting delays back into local text. Both
 * conversions depend on the time zone held by Clock, so the fixture sets it before a test body
 * runs. A missing plan and an empty plan are different results: the first reads as "unusable", the
 * second as an empty text.
 */
#include "plix/notification/notification_planner.h"

#include <gmock/gmock.h>

#include "engine/core/format.h"
#include "engine/time/time.h"

namespace Plix {
namespace {

const DateTime kMonday(2030, 1, 7, 14, 10);

// The two types differ so that the ids in a plan reveal which template each showing took.
std::vector<Notification> Templates() {
    const NotificationChannel channel{ChannelType::Main};
    return {{.channel = channel, .type = NotificationType::RegularCurrentLevel7},
            {.channel = channel, .type = NotificationType::RegularNextLevel}};
}

NotificationPlanner PlannerFor(int hour, const char* letters, int count, std::vector<int> dayFrequency) {
    NotificationPlanner planner;
    planner.notificationPattern = {hour, 0, letters, 0, count, std::move(dayFrequency)};
    // Matters when the hour is -1: that case expects 19:37, taken from here, instead of a fixed
    // full hour.
    planner.entranceTime = {2030, 1, 6, 19, 37, 12};
    return planner;
}

/// The slots are hours of a zone that changes between summer and winter time.
class NotificationPlan : public testing::Test {
protected:
    // The zone is global state in Clock, so the destructor sets it again to keep Berlin from
    // leaking into later tests.
    NotificationPlan() { Clock::SetTimeZone("Europe/Berlin"); }
    ~NotificationPlan() override { Clock::SetTimeZone(""); }
};

// The constants carry no zone of their own, so the value is marked as local before the conversion.
// In January, 14:10 in Berlin becomes 13:10 universal time.
DateTime Universal(DateTime local) { return local.WithKind(DateTimeKind::Local).ToUniversalTime(); }

std::optional<NotificationPlanner::Plan> PlanFrom(NotificationPlanner& planner, DateTime localNow) {
    return planner.DetermineNotificationTimes(Templates(), Universal(localNow));
}

/// The local day of the month and time of each showing, when its delay has really passed.
std::string Showings(NotificationPlanner& planner, DateTime now = kMonday) {
    const auto plan = PlanFrom(planner, now);
    if (!plan) return "unusable";
    std::vector<std::string> times;
    for (const Notification& notification : *plan) {
        // The delay is added in universal time and converted afterwards. Added to a local time, it
        // would miss the hour lost or gained at a clock change.
        times.push_back(Universal(now).AddSeconds(notification.firstDelaySec).ToLocalTime().ToText("d H:mm"));
    }
    return Join(times, ", ");
}

TEST_F(NotificationPlan, FollowsThePattern) {
    struct Case {
        NotificationPlanner planner;
        const char* showings;
        DateTime now = kMonday;
    };
    // A step of 70 days leaves one showing of five, because the second would fall outside the
    // window. "RX" yields two showings for a count of four. The "E" row keeps the leaving time
    // 14:10 instead of hour 0, and its step of 2 puts showings three days apart. At hour 16 the
    // slot on the 7th is under two hours away, so the first showing moves to the 8th.
    Case cases[] = {
        {PlannerFor(19, "R", 3, {1}), "7 19:00, 8 19:00, 9 19:00"},
        {PlannerFor(-1, "R", 2, {1}), "7 19:37, 8 19:37"},
        {PlannerFor(9, "R", 3, {1}), "8 9:00, 10 9:00, 12 9:00"},
        {PlannerFor(19, "RX", 4, {1}), "7 19:00, 8 19:00"},
        // The first two slots after leaving stay free.
        {PlannerFor(16, "R", 1, {1}), "8 16:00"},
        {PlannerFor(10, "R", 1, {1}), "9 10:00", {2030, 1, 7, 23, 30}},
        {PlannerFor(19, "R", 5, {70}), "7 19:00"},
        {PlannerFor(23, "R", INT_MAX, {1}), ""},
        {PlannerFor(0, "E", 3, {2}), "8 14:10, 11 14:10, 14 14:10"},
        // From the last day of a leap year.
        {PlannerFor(19, "R", 3, {1}), "31 19:00, 1 19:00, 2 19:00", {2028, 12, 31, 10}},
        {PlannerFor(19, "", 3, {1}), "unusable"},
        {PlannerFor(19, "R", 3, {}), "unusable"},
        {PlannerFor(19, "E", 3, {}), "unusable"},
    };
    for (auto& [planner, showings, now] : cases) EXPECT_EQ(Showings(planner, now), showings);
}

TEST_F(NotificationPlan, ComesAtTheSameLocalHourAcrossAChangeOfDaylightSavingTime) {
    struct Case {
        DateTime leaving;
        const char* showings;
        int hoursBetweenTheFirstTwo;
    };
    // The clocks change in the night after the first showing: 19:00 to 19:00 then spans 23 hours
    // in March and 25 in October, against 24 in June.
    const Case cases[] = {{{2030, 3, 30, 14, 10}, "30 19:00, 31 19:00, 1 19:00", 23},
                          {{2030, 10, 26, 14, 10}, "26 19:00, 27 19:00, 28 19:00", 25},
                          {{2030, 6, 15, 14, 10}, "15 19:00, 16 19:00, 17 19:00", 24}};
    for (const auto& [leaving, showings, hours] : cases) {
        NotificationPlanner planner = PlannerFor(19, "R", 3, {1});
        EXPECT_EQ(Showings(planner, leaving), showings);
        const auto plan = PlanFrom(planner, leaving);
        // From 14:10 to 19:00 is 4 hours 50 minutes, or 17400 seconds, in all three cases, since
        // the change comes later.
        EXPECT_EQ((*plan)[0].firstDelaySec, (4 * 60 + 50) * 60);
        EXPECT_EQ((*plan)[1].firstDelaySec - (*plan)[0].firstDelaySec, hours * 3600) << showings;
    }
}

TEST_F(NotificationPlan, EndsWithItsWindowAtEveryHour) {
    for (int hour = 9; hour <= 22; ++hour) {
        for (int leaving = 0; leaving < 24; ++leaving) {
            // The count of 100 is more than the window can hold, so the window decides the size,
            // whichever hour the player leaves.
            NotificationPlanner planner = PlannerFor(hour, "R", 100, {0});
            const auto plan = PlanFrom(planner, {2030, 1, 7, leaving});
            EXPECT_THAT(plan->size(), testing::AllOf(testing::Ge(29u), testing::Le(60u))) << hour << " " << leaving;
        }
    }
    NotificationPlanner planner = PlannerFor(19, "R", 100, {1});
    EXPECT_EQ(PlanFrom(planner, kMonday)->size(), 60u);
}

TEST_F(NotificationPlan, TakesTemplatesAndDaySkipsInTurn) {
    NotificationPlanner planner = PlannerFor(19, "R", 3, {1, 3});
    std::vector<int> ids;
    const auto plan = PlanFrom(planner, kMonday);
    for (const Notification& notification : *plan) ids.push_back(notification.notificationId);
    // An id holds the type times 100 plus the showing's index, on top of 100000. Types 7, 11, 7
    // with indexes 0, 1, 2 show the two templates alternating.
    EXPECT_THAT(ids, testing::ElementsAre(100700, 101101, 100702));
    // The first step does not move the first showing. The 3 then leads from the 7th to the 10th,
    // and the list wraps round to 1 for the 11th.
    EXPECT_EQ(Showings(planner), "7 19:00, 10 19:00, 11 19:00");
}

TEST_F(NotificationPlan, AnUnreadablePatternIsUnusable) {
    for (const char* text : {"", "null", "{", R"({"template":7})"}) {
        NotificationPlanner planner;
        // FromJson has to return a pattern even for broken text; the planner is what reports it as
        // unusable, by giving no plan.
        planner.notificationPattern = NotificationPattern::FromJson(text);
        EXPECT_EQ(Showings(planner), "unusable") << text;
    }
}

}  // namespace
}  // namespace Plix
