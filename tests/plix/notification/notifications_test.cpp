/*
 * Starts the game with a chosen clock, time zone and permission, sends it to the background and
 * inspects the calls recorded for the notification module. The fixture's constructor makes its
 * settings before the game starts, and a test can override them through Boot or Play. Leave
 * returns the records added by one trip out and back, each a JSON array read through the Argument
 * positions. Tests that need the state while the game is still away use Application::Cover and a
 * few frames instead, because returning cancels what was scheduled.
 */
#include <gmock/gmock.h>

#include "engine/render/bitmap.h"
#include "engine/runtime/application.h"
#include "engine/runtime/device.h"
#include "engine/storage/files.h"
#include "engine/storage/prefs.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/gameplay/game_manager.h"
#include "plix/gameplay/playing_game.h"
#include "plix/notification/notification_manager.h"
#include "plix/notification/screen_shot_controller.h"

namespace Plix {
namespace {

using nlohmann::json;
using testing::HasSubstr;

// The arguments of the module's "ScheduleNotification".
enum Argument {
    // The values are zero-based positions in the recorded argument array, so they must follow the
    // module's parameter order. The gaps are arguments these tests do not read.
    kId = 0,
    kTitle = 1,
    kContent = 2,
    kDelay = 3,
    kRepeat = 6,
    kSmallIcon = 9,
    kLargeIcon = 10,
    kBigPicture = 11
};

class Notifications : public PlayingGame {
protected:
    Notifications() {
        Settings::Set("permission.notifications", "granted");
        Settings::Set("time_zone", "UTC");
        Settings::Set("time", "2027-01-10T12:00:00Z");
    }

    /// Leaves the game for a moment, and gives what was scheduled meanwhile.
    std::vector<json> Leave() {
        // The journal keeps growing during a test, so its length before leaving marks where the
        // new records begin. The signed size can be added to an iterator directly.
        const auto before = std::ssize(Journal("game_notifications", "ScheduleNotification"));
        Background(5);
        const auto all = Journal("game_notifications", "ScheduleNotification");
        return {all.begin() + before, all.end()};
    }
    // Drops the two digits of the index and keeps the next two: 100702 / 100 is 1007, and 1007 %
    // 100 gives type 7.
    static int TypeOf(const json& scheduled) { return scheduled[kId].get<int>() / 100 % 100; }
    static std::string Texts(const json& scheduled) { return scheduled[kTitle].dump() + scheduled[kContent].dump(); }
};

TEST_F(Notifications, AreScheduledWithPicturesOnLeavingAndCancelledOnReturning) {
    Play();
    const auto plan = Leave();
    ASSERT_EQ(plan.size(), 7u);
    // The clock starts at 12:00 UTC and the first showing is due at 19:00, seven hours on. The
    // tolerance covers the seconds the game has already run; the distance between two showings
    // needs none.
    EXPECT_NEAR(plan[0][kDelay].get<int>(), 7 * 3600, 20);
    EXPECT_EQ(plan[6][kDelay].get<int>() - plan[0][kDelay].get<int>(), 6 * 86400);

    json ids;
    for (const json& scheduled : plan) {
        EXPECT_THAT(TypeOf(scheduled), testing::AnyOf(6, 8, 9));
        // The missing first letter lets the search match both "Level 4" and "level 4", in the
        // title or the content.
        EXPECT_THAT(Texts(scheduled), HasSubstr("evel 4"));
        ids.push_back(scheduled[kId]);
    }
    // Exactly one cancel call is expected, with a single argument: the list of all scheduled ids
    // in their order. The outer array stands for the argument list.
    EXPECT_THAT(Journal("game_notifications", "CancelAllNotifications"), testing::ElementsAre(json::array({ids})));
    EXPECT_FALSE(Prefs::HasKey("PLIX_NotificationID"));

    const Bytes png = Files::ReadBytes(plan[0][kBigPicture]);
    const Bitmap picture = Bitmap::Decode(png).value();
    EXPECT_EQ(std::pair(picture.width, picture.height), std::pair(1650, 1100));
    // Byte 25 follows the 8-byte signature, the 8-byte chunk header, width, height and bit depth.
    // The value 2 means there is no alpha channel.
    EXPECT_EQ(png.at(25), 2) << "the colour type of plain RGB";
    EXPECT_GT(png.size(), 100'000u) << "a blank picture is far smaller";
    EXPECT_EQ(Files::ReadBytes(plan[0][kLargeIcon]), png);
    EXPECT_TRUE(Bitmap::Decode(Files::ReadBytes(plan[0][kSmallIcon])));
    EXPECT_FALSE(Shown("LevelPictureCopy"));
}

TEST_F(Notifications, APictureThatCannotBeWrittenDoesNotHoldUpTheNext) {
    expectedException = "Could not write";
    // Creating a folder below the icon's path turns the path itself into a folder, so writing the
    // icon file there must fail.
    Files::CreateFolder(NotificationManager::LargeIconPath(NotificationType::RegularNextLevel) + "/in the way");
    Boot();
    RunSeconds(1);
    EXPECT_EQ(Logged(*expectedException), 1);
    EXPECT_TRUE(Files::Exists(NotificationManager::BigPicturePath(NotificationType::RegularCurrentLevel)));
    // The failure must not skip the clean-up either: the copied picture is gone and the camera is
    // off again.
    EXPECT_FALSE(Shown("LevelPictureCopy"));
    EXPECT_FALSE(Shown("Notifications")->RequireComponent<ScreenShotController>()->ssCamera->IsEnabled());
}

TEST_F(Notifications, FollowThePlayersProgress) {
    Play();
    // Starts at 1 and so leaves target 0 unfound, which is the one item the texts must mention.
    for (int index = 1; index < Targets(); ++index) Find(index);
    for (const json& scheduled : Leave()) {
        EXPECT_THAT(TypeOf(scheduled), testing::AnyOf(1, 2, 7));
        EXPECT_THAT(Texts(scheduled), testing::ContainsRegex("1 (last )?item "));
    }
    Win();
    for (const json& scheduled : Leave()) {
        EXPECT_GT(TypeOf(scheduled), 10);
        EXPECT_THAT(Texts(scheduled), HasSubstr("evel 5"));
        EXPECT_THAT(scheduled[kBigPicture], testing::EndsWith("/bigPictureRegularNextLevel.png"));
    }
}

TEST_F(Notifications, AnExplorerHearsOfTheNextReleaseAndGetsPicturesInLaterLaps) {
    // The stored 17 appears to the player as level 18, as the text check below expects.
    Prefs::SetInt(Strings::PrefKeys::ExplorerLevel, 17);
    Play({{"remote.PLIX_regular_level_timeline",
           R"({"regularLevelTimeline":[{"activationDate":"2020-01-01T00:00:00","levelCount":3},)"
           R"({"activationDate":"2027-01-10T14:00:00","levelCount":6}]})"}});
    const auto plan = Leave();
    EXPECT_THAT(Texts(plan.at(0)), HasSubstr("Explorer level 18"));
    EXPECT_NE(plan[0][kBigPicture], "");
    // The closing entry has type 21, since 102107 / 100 % 100 is 21. The second release is at
    // 14:00, two hours after the fixture's clock, and 7260 seconds is those two hours plus one
    // minute. It repeats every 604800 seconds, which is a week.
    EXPECT_EQ(plan.back()[kId], 102107);
    EXPECT_NEAR(plan.back()[kDelay].get<int>(), 7260, 20);
    EXPECT_EQ(plan.back()[kRepeat], 604800);
}

TEST_F(Notifications, LeftOnTheEveOfSummerTimeComeAtTheSameLocalHour) {
    // 11:00 UTC is 12:00 in Berlin on this day, so 19:00 is seven hours away. The clocks go
    // forward in the following night, which leaves 23 hours to the second showing.
    Boot({{"time_zone", "Europe/Berlin"}, {"time", "2030-03-30T11:00:00Z"}});
    const auto plan = Leave();
    ASSERT_GE(plan.size(), 2u);
    EXPECT_NEAR(plan[0][kDelay].get<int>(), 7 * 3600, 20);
    EXPECT_EQ(plan[1][kDelay].get<int>() - plan[0][kDelay].get<int>(), 23 * 3600);
}

TEST_F(Notifications, AnUnusablePatternSchedulesNothing) {
    Boot({{"remote.PLIX_notification_pattern", "nonsense"}});
    EXPECT_TRUE(Leave().empty());
}

TEST_F(Notifications, OnIosGoThroughTheFramework) {
    Boot();
    // Set after Boot, so the start-up runs on the default platform and the leaving on iOS. The ids
    // then go to the preference, joined by ";;", and the module's own call stays unused.
    Device::Get().platform = RuntimePlatform::IOS;
    Application::Cover();
    RunFrames(2);
    EXPECT_TRUE(Journal("game_notifications", "ScheduleNotification").empty());
    const auto ids = Split(Prefs::GetString("PLIX_NotificationID"), ";;");
    EXPECT_EQ(ids.size(), NotificationManager::Instance()->scheduledNotifications.size());
    EXPECT_THAT(ids, testing::Not(testing::Contains("0")));
}

TEST_F(Notifications, StartingFromOneEntersPlay) {
    Boot({{"device.memory", "4096"}});
    Application::Cover();
    RunFrames(2);
    // Takes the record at index 1, the second one, so the order logged after the restart must be 1
    // and cannot be mistaken for a zero default. It is a copy and outlives the second Boot.
    const json first = Journal("game_notifications", "ScheduleNotification").at(1);
    EXPECT_EQ(first[kBigPicture], "") << "a weak device draws no pictures";

    Boot({{"game_notifications.opened", first[kId].dump()}});
    EXPECT_EQ(GameManager::Instance()->gameStatus, GameStatus::Gameplay);
    EXPECT_EQ(NotificationManager::Instance()->GetWhichNotificationID(), TypeOf(first));
    EXPECT_EQ(Logged(R"({"key":"notification_order","value":1})"), 1);
}

TEST_F(Notifications, ThePromptIsShownOnceAndItsAnswerCounts) {
    UserData::SessionCountAllVersions.Set(3);
    Boot({{"permission.notifications", "ask"}});
    TapObject("Allow");
    RunSeconds(1);
    EXPECT_EQ(Journal("permissions", "request").size(), 1u);
    EXPECT_FALSE(Leave().empty());

    // Changed without a new start: the permission has to be looked up again on each leaving, not
    // remembered from the prompt's answer.
    Settings::Set("permission.notifications", "denied");
    EXPECT_TRUE(Leave().empty());
}

TEST_F(Notifications, ADismissedPromptDoesNotComeStraightBack) {
    UserData::SessionCountAllVersions.Set(3);
    Boot({{"permission.notifications", "ask"}});
    ASSERT_TRUE(RunUntil([] { return Shown("PermissionPrompt"); }));
    PressBack();
    RunSeconds(2);
    EXPECT_FALSE(Shown("PermissionPrompt"));
}

}  // namespace
}  // namespace Plix
