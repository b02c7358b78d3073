/*
 * Schedules, cancels and opens notifications on a simulated phone and checks what the phone holds,
 * what the listeners hear and which events are reported. NotificationManager is called directly,
 * while the tests read the phone's own file or its journal, so a wrong belief of the manager about
 * its state would show. Time is moved on by Background and RunSeconds, since expiry and firing
 * depend on it.
 */
#include "brenic/core/tracking/app_pause_tracker.h"
#include "brenic/core/tracking/session_tracker.h"
#include "brenic/tools/notifications/notification_manager.h"
#include "brenic/tools/tools_fixture.h"
#include "engine/render/bitmap.h"
#include "engine/runtime/application.h"
#include "engine/storage/files.h"
#include "engine/time/time.h"

namespace Kleb::Brenic::Tools {
namespace {

using Manager = NotificationManager;

class Notifications : public ToolsTest {
protected:
    // The clock's zone is shared by the whole process, so a zone set by one test would shift the
    // local times of those after it.
    ~Notifications() override { Clock::SetTimeZone(""); }

    // Read anew at each call from the file in which the phone keeps its schedule, keyed by the id
    // as text.
    json Scheduled() const {
        return json::parse(Files::ReadText(dataFolder.Path() / "phone/local_notifications.json"))["scheduled"];
    }

    const Bitmap picture{1, 1, Bytes(4)};
};

TEST_F(Notifications, NothingIsScheduledTwiceInThePastOrWhileSwitchedOff) {
    Launch({{"remote.BRX_notification", R"({"enabled":0})"}});
    const DateTime soon = DateTime::Now().AddHours(1);
    // Both calls use the same moment, so the second returns the id of the first and sends nothing.
    // An id of 0, as below, means that nothing was scheduled.
    EXPECT_EQ(Manager::CreateSingleNotification("a", "b", soon), Manager::CreateSingleNotification("a", "b", soon));
    EXPECT_EQ(Manager::CreateSingleNotification("a", "b", DateTime::Now().AddSeconds(-1)), 0);
    EXPECT_EQ(Manager::CreateRepeatingNotification("a", "b", 0, 0), 0);
    EXPECT_EQ(Journal("local_notifications", "Send").size(), 1u);

    // The switch is read before the fetch, so it takes effect with the next start.
    Launch();
    EXPECT_EQ(Manager::CreateSingleNotification("a", "b", soon), 0);
    // The notification scheduled before the switch took effect is gone as well.
    EXPECT_TRUE(Scheduled().empty());
}

TEST_F(Notifications, EveryKindCanBeCancelled) {
    Launch();
    const DateTime soon = DateTime::Now().AddHours(1);
    const int ids[] = {Manager::CreateSingleNotification("plain", "", soon),
                       Manager::CreateSingleNotification("picture", "", soon, "", &picture),
                       Manager::CreateRepeatingNotification("repeating", "", 1, 0, "", &picture)};
    // Cancelled before its picture is ready, it must not turn up later: four are created, and
    // three remain after the frames below.
    Manager::CancelNotification(
        Manager::CreateSingleNotification("cancelled while its picture is written", "", soon, "", &picture));
    RunFrames(2);
    ASSERT_EQ(Scheduled().size(), 3u);
    // The same bitmap is given twice, yet each notification has a picture of its own.
    EXPECT_NE(Scheduled()[ToText(ids[1])]["bigPicture"], Scheduled()[ToText(ids[2])]["bigPicture"]);
    for (const int id : ids) Manager::CancelNotification(id);
    EXPECT_TRUE(Scheduled().empty());

    Background(1);
    EXPECT_FALSE(Files::Exists(Paths::Get().persistentData + "/n_img_0.png"));
}

TEST_F(Notifications, ARepeatingOneFirstFiresTomorrowAtTheUsualLocalTime) {
    Launch({{"time_zone", "Asia/Tokyo"}, {"time", "2030-01-10T20:00:00Z"}});
    // The average is kept in UTC: 20:00 is 1200 minutes. Tokyo is nine hours ahead, so it is 05:00
    // on the 11th there. Five minutes less, on the next day, gives 04:55 on the 12th; the interval
    // of two days does not delay the first firing.
    ASSERT_EQ(Core::SessionTracker::GetTotalAvgSessionStartMinute(), 20 * 60);
    Manager::CreateRepeatingNotification("a", "b", 2, -5);
    EXPECT_EQ(Scheduled().front()["fireTime"], "2030-01-12 04:55:00");
}

TEST_F(Notifications, ThePromptPausesReportsAndIsShownOnlyOnce) {
    Launch();
    int callbacks = 0;
    std::vector<NotificationStatus> heard;
    Manager::AddPermissionListener([&](NotificationStatus status) { heard.push_back(status); });
    Manager::RequestPermission([&] { ++callbacks; });
    EXPECT_EQ(Core::AppPauseTracker::PauseReason(), Core::PauseReason::NotificationConsent);
    TapObject("Deny");
    EXPECT_FALSE(Core::AppPauseTracker::IsPaused());

    Manager::RequestPermission([&] { ++callbacks; }, true);
    Settings::Set("permission.notifications", "granted");
    Manager::RequestPermission([&] { ++callbacks; }, true);
    RunSeconds(0.5);
    // Three requests lead to one callback, one status heard and one opened address, although each
    // request reports its own event.
    EXPECT_EQ(callbacks, 1);
    EXPECT_THAT(heard, ElementsAre(NotificationStatus::Declined));
    EXPECT_EQ(json(Events("notification_status")), json::parse(R"([{"status":0},{"status":-1},{"status":-2}])"));
    EXPECT_THAT(OpenedUrls(), ElementsAre("package:com.kleb.vondrel"));
}

TEST_F(Notifications, AnIntentReachesItsListenersForTwoMinutes) {
    Launch({{"local_notifications.opened", "gift"}, {"permission.notifications", "granted"}});
    std::string heard;
    Manager::AddIntentListener("gift", [&] { heard += "a"; });
    // One second past the two minutes, so the listener added next is not called for the old
    // intent.
    Background(121);
    Manager::AddIntentListener("gift", [&] { heard += "b"; }, true);
    EXPECT_EQ(heard, "a");
    Manager::CreateSingleNotification("", "", DateTime::Now().AddSeconds(2), "gift");
    RunSeconds(3);
    // The second gift arrives while the game runs. It reaches b, which was added to stay, and does
    // not call a again.
    EXPECT_EQ(heard, "ab");
    EXPECT_EQ(Events("notification_succeeded").size(), 2u);
}

}  // namespace
}  // namespace Kleb::Brenic::Tools
