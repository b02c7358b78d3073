/*
 * Plays whole levels through taps, button presses and simulated time, then checks counters, saved
 * data and on-screen text. Play() boots and starts a level in one go, while tests that prepare
 * saved data or return to the menu use Boot(), StartLevel() and LeaveLevel() themselves. Find,
 * Miss and Win then move the level on. Settings with the "remote." prefix are handed over at boot,
 * and the player starts at kOrdinaryLevel unless a test changes that.
 */
#include <numeric>

#include "engine/core/format.h"
#include "engine/physics/collider.h"
#include "engine/storage/prefs.h"
#include "playing_game.h"
#include "plix/gameplay/lives/health.h"
#include "plix/services/actions.h"
#include "plix/services/game_data.h"
#include "plix/ui/ui_manager.h"

namespace Plix {
namespace {

using LevelSession = PlayingGame;
using enum GameStatus;

TEST_F(LevelSession, APopupPausesTheLevelAndItsClosingResumesItThroughTransition) {
    Play();
    // Found before the listeners are added, so the log below holds only what the popup causes.
    Find(0);
    std::vector<std::string> events;
    Actions::OnGameStatusChanged += [&](GameStatus status) { events.push_back(ToText(status)); };
    Actions::OnLevelPause += [&] { events.emplace_back("pause"); };
    Actions::OnLevelResume += [&] { events.emplace_back("resume"); };
    Actions::OnLevelStart += [&] { events.emplace_back("start"); };

    // The level is already in Gameplay, so this must raise nothing: the expected log begins with
    // the popup's Transition.
    GameManager::Instance()->SetGameStatus(GameStatus::Gameplay);
    Press("OpenSettings");
    // Calls the click handler directly with a point on target 1. The level itself has to refuse it
    // while paused, so only target 0 stays found.
    Gameplay().OnClick(PointOn(1), true);
    Press("PopupClose");
    AwaitStatus(GameStatus::Gameplay);

    // Both ways pass through Transition, and "start" is missing because resuming a level is not
    // starting it.
    EXPECT_EQ(Join(events, " "), "Transition pause LevelPaused Transition resume Gameplay");
    EXPECT_EQ(Gameplay().foundIndexes, std::vector{0});
}

TEST_F(LevelSession, ADoubleTapOnNothingCostsOneLifeAndANearMissFinds) {
    Play({{"remote.PLIX_healthV2", "9"}});
    const Vec2 empty = EmptyPoint();
    // The taps follow each other without the pause that Miss() makes. The first costs a life (9 to
    // 8), the second completes a double tap and is free, and the third counts again (7).
    for (const int livesLeft : {8, 8, 7}) {
        TapWorld(empty);
        EXPECT_EQ(Gameplay().currentHealth, livesLeft);
    }
    // A drag that ends where it began is a finger held still for 0.6 seconds.
    Act(App::Gestures::Drag({540, 1400}, {540, 1400}, 0.6f));
    EXPECT_EQ(Gameplay().currentHealth, 7) << "a long press is no tap";

    const auto* hitbox = Gameplay().allItems[0]->GetComponentInChildren<Collider>();
    // The hitbox point nearest the world's origin lies on its edge. Stepping 0.2 units further
    // towards the origin gives a tap just outside the hitbox, which must still find the target and
    // cost no life.
    const Vec2 edge = hitbox->ClosestPoint(Vec2(0));
    TapWorld(edge - 0.2f * Normalized(edge));
    EXPECT_EQ(Gameplay().foundIndexes, std::vector{0});
    EXPECT_EQ(TextOf("Health/Lives"), "7");
}

TEST_F(LevelSession, QuickFindsScoreAStreakFromTheThirdOn) {
    Play();
    for (int index = 0; index < 4; ++index) Find(index);
    EXPECT_EQ(TextOf("Streak/Count"), "x4");
    // Ten seconds without a find end the streak. The fifth find therefore starts again at 1 and
    // adds nothing to the saved total of 4.
    RunSeconds(10);
    Find(4);
    EXPECT_EQ(Gameplay().streakCount, 1);
    EXPECT_EQ(UserData::TotalStreak(), 4);
    EXPECT_EQ(UserData::StreakCount(), 1);
}

TEST_F(LevelSession, FreeMissesAreNotChargedWhenTheLevelGoesOn) {
    Play();
    // A level with no finds starts afresh, so one is needed for the misses to carry over.
    Find(1);
    Miss();
    UserData::AddInfiniteHealth(1);
    for (int i = 0; i < 4; ++i) Miss();
    LeaveLevel();
    StartLevel();
    // The saved count includes free misses: 1 paid and 4 free make 5. That is more than the three
    // lives, yet the level must go on with its find kept.
    EXPECT_EQ(UserData::RegularMistakeCount(), 5);
    EXPECT_EQ(Gameplay().foundIndexes, std::vector{1});

    // Outlasts the one minute of infinite lives. The counter then shows 3 - 1 = 2, as only the
    // first miss was paid for.
    RunSeconds(61);
    EXPECT_EQ(Gameplay().currentHealth, 2);
    EXPECT_EQ(TextOf("Health/Lives"), "2");
    EXPECT_EQ(Shown("Health/Lives")->RequireComponent<CanvasGroup>()->alpha, 1);
}

TEST_F(LevelSession, WithZeroLivesConfiguredMissesAreFree) {
    Play({{"remote.PLIX_healthV2", "0"}});
    // Four misses would use up the three lives that the label shows, so play going on proves that
    // none was charged.
    for (int i = 0; i < 4; ++i) Miss();
    EXPECT_TRUE(GameManager::IsPlaying());
    EXPECT_EQ(TextOf("Health/Lives"), "3");
}

TEST_F(LevelSession, SavedProgressThatCannotGoOnStartsTheLevelAfresh) {
    // Finds may be saved in any order, so "2,0" goes on after two misses with 3 - 2 = 1 life, but
    // not after three, when no life is left. A repeated index, 99, -1 or text that is no number
    // each void the whole save, even when another entry is good.
    const struct {
        const char* found;
        int misses;
        bool goesOn;
    } cases[] = {{"2,0", 2, true},   {"2,0", 3, false}, {"1,1", 0, false},
                 {"1,99", 0, false}, {"-1", 0, false},  {"1,x", 0, false}};

    Boot();
    for (const auto& [found, misses, goesOn] : cases) {
        SCOPED_TRACE(found);
        // Both values must be written before StartLevel(), which picks them up, and LeaveLevel()
        // returns to the menu so that the next case can start.
        Prefs::SetString(Strings::PrefKeys::RegularSavedLevel, found);
        UserData::RegularMistakeCount.Set(misses);
        StartLevel();
        EXPECT_EQ(Gameplay().isContinue, goesOn);
        EXPECT_EQ(TextOf("Health/Lives"), goesOn ? "1" : "3");
        EXPECT_EQ(TextOf("Counter/Count"), Format("{}/{}", goesOn ? 2 : 0, Targets()));
        EXPECT_EQ(Shown("Slot2") == nullptr, goesOn);
        LeaveLevel();
    }
}

TEST_F(LevelSession, ALossCutsFlightsShortAndAfterTheRefillEachSlotHasClosedOnce) {
    // A negative number of lives means the game's own three.
    Play({{"remote.PLIX_healthV2", "-1"}});
    for (int index = 0; index < Targets() - 2; ++index) Find(index);
    Miss();
    Miss();
    // Find() does not wait for the item to reach its slot, so the third miss right after it loses
    // the level in mid-flight. That tap is charged although it closely follows another, because
    // the earlier one was a find.
    Find(Targets() - 2);
    TapWorld(EmptyPoint());
    EXPECT_EQ(GameManager::Instance()->gameStatus, LevelFail);
    EXPECT_FALSE(Shown("FlyingItem"));

    Press("Get3Lives");
    AwaitStatus(GameStatus::Gameplay);
    RunSeconds(1);
    EXPECT_EQ(TextOf("Health/Lives"), "3");
    // The item whose flight was cut short still counts as found. One target is left, which Win()
    // then finds.
    EXPECT_EQ(TextOf("Counter/Count"), Format("{}/{}", Targets() - 1, Targets()));
    EXPECT_FALSE(Gameplay().lastItemRemoved);
    Win();
}

TEST_F(LevelSession, AWinRevealsTheTargetsFromLeftToRightAndLeavesTheLevelAsItWas) {
    Play();
    // Read before the win, since the reveal must not leave changes on the played level's own
    // items.
    const int orderBefore = Gameplay().allItems[0]->RequireComponent<SpriteRenderer>()->sortingOrder;
    const int childrenBefore = Gameplay().allItems[0]->ChildCount();
    Win();

    EXPECT_EQ(UserData::RegularLevel(), kOrdinaryLevel + 1);
    EXPECT_TRUE(UserData::RegularSavedLevel().empty());
    EXPECT_EQ(std::ssize(Gameplay().lastSavedLevel), Targets());
    const auto& revealed = Gameplay().levelAndInfo.levelInfo.hiddenOrderedItemList;
    EXPECT_TRUE(std::ranges::is_sorted(revealed, {}, [](const auto& item) { return item->Object()->Position().x; }));
    // The fade belongs to the object named "Duplicated Level", checked below. The played level
    // must not get one.
    EXPECT_FALSE(Gameplay().levelAndInfo.level->Object()->Find("Fade"));
    EXPECT_EQ(Gameplay().allItems[0]->RequireComponent<SpriteRenderer>()->sortingOrder, orderBefore);
    EXPECT_EQ(Gameplay().allItems[0]->ChildCount(), childrenBefore);

    RunSeconds(1.5);
    EXPECT_EQ(Shown("Duplicated Level")->FindDescendant("Fade")->RequireComponent<SpriteRenderer>()->color.a, 0);
}

TEST_F(LevelSession, TheBarScrollsToAFindAndPreviewsAHeldSlot) {
    Play();
    ItemHolder& bar = ItemHolder::OnScreen();
    const int last = Targets() - 1;
    // The test means something only if the last slot starts out of view and the bar has to scroll
    // to it.
    ASSERT_FALSE(bar.IsItemVisible(last));
    Find(last);
    RunSeconds(0.55);
    EXPECT_TRUE(bar.IsItemVisible(last));
    RunSeconds(2);
    EXPECT_FALSE(bar.GetItem(last)->IsActiveSelf());

    const Vec2 slot = ScreenRectOf(bar.GetItem(last - 1)).Center();
    // Started without waiting, unlike Act(), so that the bar can be looked at while the finger is
    // down. The hold lasts 1 second: no preview at 0.4, a preview at 0.8, and none at 1.4, after
    // the finger has lifted.
    const SequenceHandle hold = StartSequence(nullptr, App::Gestures::Drag(slot, slot, 1));
    RunSeconds(0.4);
    EXPECT_FALSE(Shown("Preview"));
    RunSeconds(0.4);
    EXPECT_TRUE(Shown("Preview"));
    RunSeconds(0.6);
    EXPECT_FALSE(Shown("Preview"));

    // A finger that comes down on the picture and slides onto a slot holds it as well.
    Input::PressFinger(0, slot + Vec2(0, 300));
    // Lets the press be handled on the picture before the finger moves to the slot.
    RunFrames();
    Input::MoveFinger(0, slot);
    RunSeconds(0.8);
    EXPECT_TRUE(Shown("Preview"));
    Input::LiftFinger(0);
    RunSeconds(0.6);
    EXPECT_FALSE(Shown("Preview"));
}

// A phone shows six whole slots and part of a seventh.
TEST_F(LevelSession, SixSlotsStandCentredFromTheStartAndStayCentredAsTheyClose) {
    Play();
    // Marks all but the last six targets as found. With 10 targets, 0 to 3 are saved and slots 4
    // to 9 remain.
    std::vector<int> found(Targets() - 6);
    std::iota(found.begin(), found.end(), 0);
    UserData::RegularSavedLevel.Set(found);
    // Sets the bar up again from the saved finds, without restarting the level.
    ItemHolder::OnScreen().OnLevelInitializeStart(Gameplay().allItems);
    const float middle = ScreenRectOf(ItemHolder::OnScreen().holder).Center().x;
    // The midpoint between the left edge of the first open slot and the right edge of the last
    // one, measured from the bar's middle. Zero means centred.
    const auto offCentre = [&](int first) {
        return (ScreenRectOf(Shown(Format("Slot{}", first))).min.x +
                ScreenRectOf(Shown(Format("Slot{}", Targets() - 1))).max.x) /
                   2 -
               middle;
    };
    RunSeconds(0.5);
    EXPECT_NEAR(offCentre(Targets() - 6), 0, 1);
    Find(Targets() - 6);
    RunSeconds(2);
    EXPECT_NEAR(offCentre(Targets() - 5), 0, 1);
}

TEST_F(LevelSession, ThePreviewGoesWithASlotThatClosesUnderTheFinger) {
    Play();
    Find(0);
    // Pressed straight after the find, while the slot is still open. The preview must appear
    // before the slot closes, and the finger stays down until it has.
    Input::PressFinger(1, ScreenRectOf(Shown("Slot0")).Center());
    ASSERT_TRUE(RunUntil([] { return Shown("Preview") != nullptr; }, 1));
    ASSERT_TRUE(RunUntil([] { return !Shown("Slot0"); }));
    Input::LiftFinger(1);
    RunSeconds(0.5);
    EXPECT_FALSE(Shown("Preview"));
}

TEST_F(LevelSession, TheNextLevelIsTaggedWithWhatIsSpecialAboutIt) {
    Boot({{"remote.BRX_banner_min_level", "30"}, {"remote.BRX_inter_min_level", "30"}});
    using enum LevelType;
    // Pairs the saved level number with the expected tags. With both minimum levels at 30,
    // FirstInter falls on 29 and FirstBanner on 30.
    const std::pair<int, std::vector<LevelType>> cases[] = {
        {0, {TutorialLevel}},       {1, {WelcomeGift}}, {2, {Chest}},        {3, {None}},
        {11, {FirstVeryHardLevel}}, {29, {FirstInter}}, {30, {FirstBanner}},
    };
    for (const auto& [won, tags] : cases) {
        UserData::RegularLevel.Set(won);
        EXPECT_EQ(UserData::GetLevelType(), tags) << won;
    }
}

TEST_F(LevelSession, TheBarTurnsOnlySoManyItemsAsThePlayersLevelAllows) {
    constexpr float kAtlasRotation = 77;
    Play();
    // Gives every item the same atlas rotation, so a turned slot shows 77 and an unturned one
    // shows its item's own rotation.
    for (const auto& item : Gameplay().allItems) {
        item->RequireComponent<HiddenItem>()->rotationStatus = BarItemRotationStatus::InAtlasRotation;
        item->RequireComponent<HiddenItem>()->atlasRotation = kAtlasRotation;
    }
    // The first list holds level bounds and the second holds counts. At level 3, bounds {3, 10}
    // have one reached, which leads to the second count, 3. With {2, 3} both are reached, no count
    // is left and all items turn. An empty table turns none.
    const std::pair<RotatedBarItemDistribution, int> cases[] = {{{{}, {}}, 0},
                                                                {{{0}, {}}, Targets()},
                                                                {{{kOrdinaryLevel, 10}, {1, 3}}, 3},
                                                                {{{2, kOrdinaryLevel}, {1, 3}}, Targets()}};
    for (const auto& [distribution, turned] : cases) {
        GameData::Values().PLIX_bar_item_rotation = distribution;
        ItemHolder::OnScreen().OnLevelInitializeStart(Gameplay().allItems);
        RunSeconds(0.2);
        for (int index = 0; index < Targets(); ++index) {
            const float expected = index < turned ? kAtlasRotation : Gameplay().allItems[index]->Rotation();
            EXPECT_EQ(Shown(Format("Slot{}/Item", index))->localRotation, expected) << turned;
        }
    }
}

TEST_F(LevelSession, WinningTheLastRegularLevelLeadsToStagesThatAreMirroredInTheBarToo) {
    // Four regular levels with the player at 3, so the next win is the last regular one.
    Boot({{"remote.PLIX_regular_level_timeline",
           R"({"regularLevelTimeline":[{"activationDate":"2024-01-01T00:00:00","levelCount":4}]})"}});
    StartLevel();
    Win();
    AwaitStatus(MainMenu);
    StartLevel();
    EXPECT_TRUE(Gameplay().IsLevelReverse());
    // A negative x scale mirrors the item in its slot, matching the reversed level.
    EXPECT_LT(Shown("Slot0/Item")->localScale.x, 0);

    Win();
    // Winning a stage raises only the explorer level. The regular level stays at 4.
    EXPECT_EQ(UserData::RegularLevel(), 4);
    EXPECT_EQ(UserData::ExplorerLevel(), 1);
}

TEST_F(LevelSession, TheCountdownRoundsMinutesHalfToEven) {
    Boot();
    // 90 seconds are 1.5 minutes and 150 are 2.5, and both round to 2. 3580 seconds round up to
    // 60m without becoming an hour. From an hour on, minutes are cut instead: 7170 seconds are 1h
    // 59.5m and show 59m.
    const std::pair<int, const char*> cases[] = {{0, ""},     {59, "59"},    {90, "2m"},
                                                 {150, "2m"}, {3580, "60m"}, {7170, "1h 59m"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(Health::CountdownText(seconds), text);
}

}  // namespace
}  // namespace Plix
